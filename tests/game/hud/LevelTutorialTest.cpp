/*
 * Runs the tutorial overlay through its pages and checks what each one highlights, how long it
 * stays and how the game is handed back. SetUp wires the overlay while it is hidden; a test then
 * fills the page lists and calls Show, which takes touch and time away and activates the overlay,
 * and that starts the pages. Because game time stands still meanwhile, the pages have to run on
 * real time. Whether the pages run out or the overlay is hidden early, time scale and touch must
 * both come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelTutorial.h"
#include "game/level/CharactersManager.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using level_run_test::BareLevelManager;

// The cast is unchecked, so pass objects made by CreateUIObject, whose transform is a
// RectTransform.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

// An overlay over a 1280 x 720 screen-pixel canvas, a farm camera, a farm
// object in the middle of the view and one interface element at each side.
class LevelTutorialTest : public level_run_test::LevelRunFixture {
  protected:
    void SetUp() override {
        LevelRunFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        // Canvas and screen have the same size and the canvas keeps a constant pixel size, so a
        // canvas position can be compared directly with the camera's screen pixels.
        engine::Canvas::SetScreenSize({1280.0f, 720.0f});
        manager = engine::CreateGameObject("LevelManager")->AddComponent<BareLevelManager>();
        LevelManager::singleton = manager;
        coordinator = engine::CreateGameObject("Coordinator")->AddComponent<CharactersManager>();
        manager->charactersManager = coordinator;

        engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        // From (0, 10, -10) a pitch of 45 degrees looks straight at the origin, where the cow
        // stands, so it lands in the middle of the view.
        cameraObject->GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        cow = engine::CreateGameObject("Cow");

        engine::GameObject* root = engine::CreateUIObject("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        leftLabel = Element(*root, "Left", {0.1f, 0.5f}, {200.0f, 80.0f});
        // The anchor lies at 0.97 * 1280 = 1241.6, which leaves 38 pixels to the right: too few
        // for a bubble 200 wide, so this element calls for the mirrored one.
        rightLabel = Element(*root, "Right", {0.97f, 0.5f}, {60.0f, 60.0f});
        // The interface is on a layer the farm camera does not draw.
        for (engine::GameObject* element : {root, leftLabel, rightLabel}) element->SetLayer(5);
        // Clears bit 5 and keeps the other layers, so the cow, which is not put on layer 5, stays
        // in the farm camera's view.
        camera->SetCullingMask(~(1u << 5));

        overlay = engine::CreateUIObject("LevelTutorial", &root->GetTransform());
        Rect(*overlay).SetAnchorMin(glm::vec2(0.0f));
        Rect(*overlay).SetAnchorMax(glm::vec2(1.0f));
        Rect(*overlay).SetSizeDelta(glm::vec2(0.0f));
        // Hidden before the tutorial is added, so that its pages cannot start until Show, when the
        // fields and lists are filled.
        overlay->SetActive(false);
        tutorial = overlay->AddComponent<LevelTutorial>();
        tutorial->cam3d = camera;
        tutorial->highlightPrefab = Element(*overlay, "Frame", {0.5f, 0.5f}, {10.0f, 10.0f});
        tutorial->infoPrefab = Bubble(*overlay, "Bubble");
        tutorial->infoPrefabMirrored = Bubble(*overlay, "Mirrored");
        tutorial->highlightPrefab->SetActive(false);
        engine::GameObject* sliderObject = Element(*overlay, "Slider", {0.5f, 0.1f}, {300, 30});
        tutorial->slider = sliderObject->AddComponent<engine::Slider>();
        tutorial->slider->SetMaxValue(100.0f);
        tutorial->page =
            Element(*overlay, "Page", {0.5f, 0.2f}, {100, 40})->AddComponent<engine::Text>();
        RunFrames(1);
    }

    static engine::GameObject* Element(engine::GameObject& parent, const std::string& name,
                                       const glm::vec2& anchor, const glm::vec2& size) {
        engine::GameObject* object = engine::CreateUIObject(name, &parent.GetTransform());
        // Both anchors are the same point, so the size delta is the full size instead of an
        // addition to the parent's.
        Rect(*object).SetAnchorMin(anchor);
        Rect(*object).SetAnchorMax(anchor);
        Rect(*object).SetSizeDelta(size);
        Rect(*object).SetAnchoredPosition(glm::vec2(0.0f));
        return object;
    }
    static engine::GameObject* Bubble(engine::GameObject& parent, const std::string& name) {
        engine::GameObject* bubble = Element(parent, name, {0.5f, 0.5f}, {200, 80});
        engine::CreateUIObject("Text", &bubble->GetTransform())->AddComponent<engine::Text>();
        bubble->SetActive(false);
        return bubble;
    }

    // The tutorial reads three parallel lists, one entry per page in each. The sizes are indexed
    // without a check and must be at least as many as the targets; page texts count from 1.
    void SetPages(const std::vector<engine::GameObject*>& targets,
                  const std::vector<glm::vec2>& sizes) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            tutorial->highlightedObjects.emplace_back(targets[i]);
            tutorial->infos.push_back("page " + std::to_string(i + 1));
            tutorial->highlightSizes.push_back(sizes[i]);
        }
    }
    // As the journey mode does: touch off, time stopped, the overlay shown.
    void Show() {
        // The hook holds a Ref and looks it up when called, so it does nothing if the manager is
        // gone by then.
        tutorial->enableTouch = [level = engine::Ref<LevelManager>(manager)] {
            if (LevelManager* running = level.Get()) running->EnableTouch();
        };
        // Touch and time are stopped before the overlay is activated, so the pages start in the
        // state they later have to undo.
        manager->DisableTouch();
        engine::Time::timeScale = 0.0f;
        overlay->SetActive(true);
        RunFrames(1);
    }
    // The frame: the overlay's first child once the pages run.
    engine::GameObject& Frame() const {
        return overlay->GetTransform().GetChild(0)->GetGameObject();
    }
    // The shown bubble's template name and text.
    std::pair<std::string, std::string> ShownBubble() const {
        // The bubble templates start inactive, so the first active child with one of the two names
        // is taken as the shown one. An empty pair means that no bubble is up.
        for (int i = 0; i < overlay->GetTransform().GetChildCount(); ++i) {
            engine::GameObject& child = overlay->GetTransform().GetChild(i)->GetGameObject();
            if (child.IsActiveSelf() &&
                (child.GetName() == "Bubble" || child.GetName() == "Mirrored"))
                return {child.GetName(), child.GetComponentInChildren<engine::Text>()->GetText()};
        }
        return {"", ""};
    }

    BareLevelManager* manager = nullptr;
    CharactersManager* coordinator = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* cow = nullptr;
    engine::GameObject* leftLabel = nullptr;
    engine::GameObject* rightLabel = nullptr;
    engine::GameObject* overlay = nullptr;
    LevelTutorial* tutorial = nullptr;
};

TEST_F(LevelTutorialTest, EachPageFramesItsTargetForThreeRealSecondsThenTheGameIsBack) {
    const glm::vec2 automatic = LevelTutorial::DEFAULT_HIGHLIGHT_SIZE;
    SetPages({cow, leftLabel, cow, rightLabel}, {automatic, automatic, {40, 30}, automatic});
    Show();

    struct Expected {
        glm::vec2 size;
        const char* bubble;
    };
    // A farm object gets 100 x 100, an interface element its own size, a
    // page's size wins; the element at the right edge gets the mirrored bubble.
    const Expected pages[] = {{{100, 100}, "Bubble"},
                              {{200, 80}, "Bubble"},
                              {{40, 30}, "Bubble"},
                              {{60, 60}, "Mirrored"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(tutorial->page->GetText(), std::to_string(i + 1) + "/4");
        EXPECT_EQ(Rect(Frame()).GetSizeDelta(), pages[i].size);
        const auto [bubble, text] = ShownBubble();
        EXPECT_EQ(bubble, pages[i].bubble);
        EXPECT_EQ(text, "page " + std::to_string(i + 1));
        RunSeconds(1.5);
        // Halfway is 1.5 of 3 s on a slider that goes to 100. The tolerance of 2 equals 0.06 s,
        // room for a few frames.
        EXPECT_NEAR(tutorial->slider->GetValue(), 50.0f, 2.0f) << "half way down the page";
        RunSeconds(1.5);
    }
    RunFrames(1);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "4 pages x 3 s";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(coordinator->IsEnabled()) << "taps work again";
}

TEST_F(LevelTutorialTest, TheFrameSitsOnTheTargetAndTheMirroredBubbleGoesUpAndLeft) {
    SetPages({cow, rightLabel}, {{-1, -1}, {-1, -1}});
    Show();
    const glm::vec3 cowOnScreen = camera->WorldToScreenPoint(cow->GetTransform().GetPosition());
    EXPECT_NEAR(Frame().GetTransform().GetPosition().x, cowOnScreen.x - 0.1f, 1e-2f);
    EXPECT_NEAR(Frame().GetTransform().GetPosition().y, cowOnScreen.y + 0.6f, 1e-2f);
    RunSeconds(3.0);
    const glm::vec3 frameAt = Frame().GetTransform().GetLocalPosition();
    for (int i = 0; i < overlay->GetTransform().GetChildCount(); ++i) {
        engine::GameObject& child = overlay->GetTransform().GetChild(i)->GetGameObject();
        if (child.IsActiveSelf() && child.GetName() == "Mirrored") {
            EXPECT_NEAR(child.GetTransform().GetLocalPosition().x, frameAt.x - 50.0f, 1e-3f);
            EXPECT_NEAR(child.GetTransform().GetLocalPosition().y, frameAt.y + 50.0f, 1e-3f);
        }
    }
    // The checks in the loop are skipped if no mirrored bubble is found; this line makes that a
    // failure.
    EXPECT_EQ(ShownBubble().first, "Mirrored");
}

TEST_F(LevelTutorialTest, HidingTheOverlayWithoutCloseStillGivesTheGameBack) {
    SetPages({cow, cow}, {{-1, -1}, {-1, -1}});
    Show();
    ASSERT_FALSE(coordinator->IsEnabled());
    overlay->SetActive(false);
    // No frame runs between hiding and these checks, so the restoring has to happen within
    // SetActive itself.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(coordinator->IsEnabled());
    // Two pages last 6 s, so 7 s would reveal a routine that was still running.
    RunSeconds(7.0);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "the page routine ended with the overlay";
}

}  // namespace
