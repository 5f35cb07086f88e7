/*
 * Builds two small scenes in code and drives them frame by frame: a paged tour whose pages live in
 * parallel lists, and a camera rig moved by simulated fingers. Each fixture registers its scene,
 * loads it and keeps a raw pointer to the component under test, which is usable only while that
 * scene stays loaded. Tour tests fill the lists first, then start the tour and let frames pass
 * until the closing callback has counted up. Camera tests either feed finger positions or call the
 * margin clamp directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/online/KingdomCamera.h"
#include "game/online/KingdomTutorial.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

// A tour on a bare canvas with two interface targets.
class KingdomTourTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The store is swapped and the caches are cleared before the scene loads, so a watched
        // flag from an earlier test cannot reach this tour.
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        engine::SceneManager::RegisterScene("Tour", [](engine::Scene& scene) {
            engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
            root->AddComponent<engine::Canvas>();
            engine::CreateUIObject(scene, "A", &root->GetTransform());
            engine::CreateUIObject(scene, "B", &root->GetTransform());
            engine::GameObject* overlay =
                engine::CreateUIObject(scene, "Tour", &root->GetTransform());
            overlay->AddComponent<KingdomTutorial>();
            engine::GameObject* bar =
                engine::CreateUIObject(scene, "Slider", &overlay->GetTransform());
            auto* slider = bar->AddComponent<engine::Slider>();
            slider->SetMaxValue(100.0f);
            overlay->GetComponent<KingdomTutorial>()->slider = slider;
            overlay->SetActive(false);
        });
        LoadNow("Tour");
        // The scene builder leaves the overlay inactive, so the search has to include inactive
        // objects.
        tour = engine::FindObjectOfType<KingdomTutorial>(true);
        RunFrames(3);  // past the first frames, in which the bar stands still
    }
    void TearDown() override {
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
        EngineFixture::TearDown();
    }
    // Adds one entry to each of the four lists, so that one index describes the same page in all
    // of them. The target is looked up by path, which needs the scene to be loaded.
    void AddPage(const char* target, int seconds) {
        tour->highlightedObjects.emplace_back(engine::Find("Canvas/" + std::string(target)));
        tour->infos.push_back(target);
        tour->highlightSizes.push_back(KingdomTutorial::DEFAULT_HIGHLIGHT_SIZE);
        tour->timers.push_back(seconds);
    }

    KingdomTutorial* tour = nullptr;
    // Raised by the callback given to StartTutorial; a value of exactly 1 shows that the tour
    // closed, and did so once.
    int closed = 0;
};

TEST_F(KingdomTourTest, APageLastsItsTimeInRealTimeAndNextEndsIt) {
    AddPage("A", 4);
    AddPage("B", 4);
    engine::Time::timeScale = 0.0f;
    tour->StartTutorial([this] { ++closed; });
    RunSeconds(3.9);
    EXPECT_EQ(tour->timeRemaining > 0.0f, true) << "still page 1 while the game is paused";
    // The bar shows the share of time left: 0.1 s of 4 s gives 2.5 out of 100. The tolerance of 1
    // accepts about 0.06 to 0.14 s left, which absorbs the frame step.
    EXPECT_NEAR(tour->slider.Get()->GetValue(), 100.0f * 0.1f / 4.0f, 1.0f);
    RunSeconds(0.2);
    EXPECT_GT(tour->timeRemaining, 3.0f) << "page 2 began";
    // Page 2 is the last, so Next ends the tour. Ending it also puts the time scale back to 1,
    // although the test had set it to 0.
    tour->Next();
    RunFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(CustomPlayerPrefs::IsKingdomTutorialWatched());
    EXPECT_FALSE(tour->GetGameObject().IsActiveSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(KingdomTourTest, ATourWithoutPagesClosesAtOnce) {
    tour->StartTutorial([this] { ++closed; });
    RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(CustomPlayerPrefs::IsKingdomTutorialWatched());
}

TEST_F(KingdomTourTest, APageWithoutTimeAndListsOfUnequalLengthDoNoHarm) {
    AddPage("A", 0);
    AddPage("B", 2);
    tour->infos.pop_back();  // the second page has no text: the shortest list decides
    // The lists now hold 2, 1, 2 and 2 entries, so B is not a page and the whole tour is A with
    // its 0 seconds.
    EXPECT_EQ(tour->GetPageCount(), 1);
    tour->StartTutorial([this] { ++closed; });
    RunFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tour->slider.Get()->GetValue(), 0.0f) << "no division by a timer of 0";
}

// The map's camera rig over a ground seen from above.
class KingdomCameraTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Input::Reset();
        engine::Input::Install();
        // A fixed screen size gives the finger positions below the same meaning on every machine.
        engine::Canvas::SetScreenSize({1280.0f, 720.0f});
        engine::SceneManager::RegisterScene("Map", [](engine::Scene& scene) {
            engine::GameObject* holder = scene.CreateGameObject("Rig");
            holder->GetTransform().SetPosition({57.0f, 0.0f, 0.0f});
            engine::GameObject* view =
                scene.CreateGameObject("Main Camera", &holder->GetTransform());
            view->SetTag(engine::Camera::MAIN_CAMERA_TAG);
            view->GetTransform().SetLocalPosition({0.0f, 50.0f, 0.0f});
            view->GetTransform().SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
            auto* camera = view->AddComponent<engine::Camera>();
            holder->AddComponent<KingdomCamera>()->cam = engine::Ref<engine::Camera>(camera);
        });
        LoadNow("Map");
        rig = engine::FindObjectOfType<KingdomCamera>();
    }
    // Reads the holder, not the camera: the camera is its child and follows with a fixed offset.
    glm::vec3 Where() const { return rig->GetTransform().GetPosition(); }

    KingdomCamera* rig = nullptr;
};

TEST_F(KingdomCameraTest, ATapDoesNotMoveTheMapAndADragMovesItThenGlides) {
    const glm::vec3 start = Where();
    engine::Input::PressFinger(0, {640.0f, 360.0f});
    RunFrames(3);
    engine::Input::ReleaseFinger(0);
    RunFrames(10);
    EXPECT_EQ(Where(), start);
    EXPECT_EQ(rig->inertiaSpeed, 0.0f);

    engine::Input::PressFinger(0, {640.0f, 360.0f});
    // The finger rests for one frame before it moves, so the drag has a starting point to measure
    // from. The loop then goes from 630 to 590 in steps of 10 pixels, one frame each.
    RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
        engine::Input::MoveFinger(0, {640.0f - 10.0f * i, 360.0f});
        RunFrames(1);
    }
    const glm::vec3 dragged = Where();
    EXPECT_GT(dragged.x, start.x) << "the finger went left: the view goes right";
    engine::Input::ReleaseFinger(0);
    // Twelve frames must be enough for the glide to move the rig and for its speed to come down to
    // exactly 0.
    RunFrames(12);
    EXPECT_GT(Where().x, dragged.x) << "a short glide";
    EXPECT_EQ(rig->inertiaSpeed, 0.0f);
}

TEST_F(KingdomCameraTest, AMoveThatWouldLoseTheMapsEdgeIsCancelledOnItsAxisAlone) {
    // The left edge of the view past the map's left corner, the right edge short of the right one.
    rig->bottomLeftCorner = {-200.0f, 0.0f, 30.0f};
    rig->bottomRightCorner = {70.0f, 0.0f, 30.0f};
    rig->topRightCorner = {70.0f, 0.0f, 30.0f};
    // The clamp takes and returns a move, not a position. With these corners +0.01 on x becomes 0
    // while -0.01 comes back unchanged, so an axis can be blocked one way and free the other.
    const glm::vec3 right = rig->ClampBasedOnMargins({0.01f, 0.0f, 0.0f});
    const glm::vec3 left = rig->ClampBasedOnMargins({-0.01f, 0.0f, 0.0f});
    EXPECT_EQ(right.x, 0.0f);
    EXPECT_EQ(left.x, -0.01f);
    const glm::vec3 diagonal = rig->ClampBasedOnMargins({0.01f, 0.0f, -0.02f});
    EXPECT_EQ(diagonal.x, 0.0f);
    EXPECT_EQ(diagonal.z, -0.02f) << "the free part of a diagonal stays";
}

}  // namespace
