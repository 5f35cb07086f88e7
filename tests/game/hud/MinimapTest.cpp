/*
 * Places a minimap camera over fences of known size and compares its position and orthographic
 * size with hand-worked values after the cat moves or time stops. Build must run before View or
 * MoveCat, because it fills the pointers they use; MoveCat then runs one frame so that the minimap
 * can react. The last test skips Build: it loads a small scene three times and relies on the
 * stored preference outliving each engine reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/hud/Minimap.h"
#include "game/hud/MinimapButton.h"
#include "game/level/FenceLayout.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/Modal.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using level_run_test::BareLevelManager;

// A fenced farm, the player's cat and the minimap camera looking down with
// a half-extent of 10 (a 20 x 20 view).
class MinimapTest : public level_run_test::LevelRunFixture {
  protected:
    void Build(float minX, float maxX, float minZ, float maxZ) {
        engine::GameObject* fence = engine::CreateGameObject("Fence");
        // The corners go round the rectangle, so neighbouring points share an edge. The points
        // must be set before the frames at the end, in which the limits are first read.
        fence->AddComponent<FenceLayout>()->points = {
            {minX, 0, minZ}, {minX, 0, maxZ}, {maxX, 0, maxZ}, {maxX, 0, minZ}};
        auto* manager = engine::CreateGameObject("LevelManager")->AddComponent<BareLevelManager>();
        manager->initialCatPositionFence = fence;
        cat = engine::CreateGameObject("Cat");
        engine::GameObject* object = engine::CreateGameObject("MinimapCamera");
        object->GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        object->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        minimap = object->AddComponent<Minimap>();
        minimap->miniMapCamera = camera;
        minimap->player = &cat->GetTransform();
        // Looks the manager up at each call instead of capturing it, and returns an empty list
        // while no level is registered.
        minimap->getFencesLimits = []() -> std::vector<float> {
            LevelManager* level = LevelManager::singleton.Get();
            return level ? level->GetFencesLimits() : std::vector<float>{};
        };
        RunFrames(3);  // the controller's set-up, then the minimap's configuration
    }
    glm::vec3 View() const { return camera->GetTransform().GetPosition(); }
    void MoveCat(float x, float z) {
        cat->GetTransform().SetPosition({x, 0.0f, z});
        RunFrames(1);
    }

    engine::GameObject* cat = nullptr;
    engine::Camera* camera = nullptr;
    Minimap* minimap = nullptr;
};

TEST_F(MinimapTest, AFenceThatFitsIsShownWholeAndCentredForGood) {
    // The centre is ((2 + 14) / 2, (-3 + 5) / 2) = (8, 1), and the half-extent is half of the
    // larger side: 12 / 2 = 6.
    Build(2.0f, 14.0f, -3.0f, 5.0f);  // 12 x 8 inside a 20 x 20 view
    EXPECT_TRUE(minimap->fullView);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 6.0f) << "the larger side fills the view";
    EXPECT_EQ(View(), glm::vec3(8.0f, 50.0f, 1.0f));
    // Inside the fence but well off its centre, so a camera that followed the cat would show it.
    MoveCat(13.0f, 4.0f);
    EXPECT_EQ(View(), glm::vec3(8.0f, 50.0f, 1.0f)) << "a full view never moves";
}

TEST_F(MinimapTest, AWideFenceFollowsTheCatOnItsWideAxisAndStopsAtTheFence) {
    // Along x the view centre may run to 30 - 10 = 20 on either side. Along z the 12 units fit
    // into the view's 20, so the centre stays at 0.
    Build(-30.0f, 30.0f, -6.0f, 6.0f);  // 60 wide, 12 deep
    EXPECT_FALSE(minimap->fullView);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 10.0f);
    struct Case {
        float catX, catZ;
        float viewX, viewZ;
    };
    const Case cases[] = {
        {0.0f, 4.0f, 0.0f, 0.0f},     // the narrow axis stays centred
        {12.5f, -5.0f, 12.5f, 0.0f},  // follows along x
        {25.0f, 0.0f, 20.0f, 0.0f},   // the view's edge meets the fence's
        {-29.0f, 0.0f, -20.0f, 0.0f},
    };
    // The cases share one scene. A cat at 25 is held at 20 and one at -29 at -20, whatever the
    // case before left behind.
    for (const Case& c : cases) {
        MoveCat(c.catX, c.catZ);
        EXPECT_FLOAT_EQ(View().x, c.viewX) << c.catX;
        EXPECT_FLOAT_EQ(View().z, c.viewZ) << c.catX;
        EXPECT_FLOAT_EQ(View().y, 50.0f);
    }
}

TEST_F(MinimapTest, NothingMovesWhileTheGameIsPaused) {
    Build(-30.0f, 30.0f, -30.0f, 30.0f);
    // A move while time runs puts the view at a followed spot first. Both cat positions lie within
    // the limit of 20, so only the pause can explain a view that stays put.
    MoveCat(5.0f, 5.0f);
    const glm::vec3 before = View();
    engine::Time::timeScale = 0.0f;
    MoveCat(15.0f, -15.0f);
    EXPECT_EQ(View(), before);
}

TEST_F(MinimapTest, TheShownOrHiddenChoiceIsKeptForTheNextLevel) {
    struct Level {
        engine::GameObject* camera;
        Modal* frame;
        MinimapButton* button;
    };
    auto load = [] {
        // Pointers from an earlier Level must not be used after this reset, which is why each load
        // returns a new set.
        engine::Engine::Reset();
        engine::GameObject* cameraObject = engine::CreateGameObject("MinimapCamera");
        // Camera and frame start inactive, so finding them active after one frame means that the
        // button's set-up turned them on.
        cameraObject->SetActive(false);
        engine::GameObject* frameObject = engine::CreateGameObject("MinimapFrame");
        auto* frame = frameObject->AddComponent<Modal>();
        frameObject->SetActive(false);
        auto* button = engine::CreateGameObject("MinimapButton")->AddComponent<MinimapButton>();
        button->miniMapCamera = cameraObject;
        button->minimapModal = frame;
        RunFrames(1);
        return Level{cameraObject, frame, button};
    };
    Level first = load();
    EXPECT_TRUE(first.camera->IsActiveSelf()) << "a new player sees the minimap";
    EXPECT_TRUE(first.frame->GetGameObject().IsActiveSelf());
    first.button->ToggleMiniMap();
    // The frame closes over time, so its active state is read only after a second has been run.
    RunSeconds(1.0);  // the frame's closing
    EXPECT_FALSE(first.camera->IsActiveSelf());
    EXPECT_FALSE(first.frame->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(CustomPlayerPrefs::IsMiniMapEnabled());

    Level second = load();
    EXPECT_FALSE(second.camera->IsActiveSelf()) << "closed in the last level, closed here";
    second.button->ToggleMiniMap();
    EXPECT_TRUE(second.camera->IsActiveSelf());
    EXPECT_TRUE(CustomPlayerPrefs::IsMiniMapEnabled());
    Level third = load();
    EXPECT_TRUE(third.camera->IsActiveSelf());
}

}  // namespace
