/*
 * Feeds simulated fingers into the engine and checks which UI control they hit and click. Input
 * calls take effect when a frame runs, so the tests alternate between input, Frames() and a look
 * at the clicks log. The first group of queries asks what lies under a point; the others follow a
 * press to its release, where a click needs both to belong to the same control. Engine, input and
 * event system each hold static state that the fixture resets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A 1920 x 1080 canvas (one canvas unit = one pixel) with, left to right:
//   Back  (860..1060) and Front (960..1160), overlapping, Front drawn above;
//   Hidden (an inactive button at 400..600), Locked (not interactable, 1400..1600),
//   Decor (an image that is no raycast target, 100..300).
// All are 200 high around y = 540.
class EventSystemTest : public ::testing::Test {
  protected:
    // The screen size gives the canvas a scale of 1, so screen points can be used as canvas units.
    // Creation order matters: later siblings draw above earlier ones, which puts Front over Back.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
        canvasObject = engine::CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        back = AddButton(canvasObject, "Back", {960.0f, 540.0f});
        front = AddButton(canvasObject, "Front", {1060.0f, 540.0f});
        hidden = AddButton(canvasObject, "Hidden", {500.0f, 540.0f});
        hidden->GetGameObject().SetActive(false);
        locked = AddButton(canvasObject, "Locked", {1500.0f, 540.0f});
        locked->SetInteractable(false);
        engine::GameObject* decor = MakeRect(canvasObject, "Decor", {200.0f, 540.0f});
        decor->AddComponent<engine::Image>()->SetRaycastTarget(false);
        engine::EventSystem::Install();
    }
    // Input and event system keep state of their own, such as fingers that are down and the
    // pressed control, so resetting the engine alone could let one test's press reach the next.
    void TearDown() override {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Engine::Reset();
    }

    // A 200 x 200 rect centred on a screen point, below the canvas.
    static engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                                        const glm::vec2& center) {
        engine::GameObject* object = engine::CreateUIObject(name, &parent->GetTransform());
        auto* rect = dynamic_cast<engine::RectTransform*>(&object->GetTransform());
        // With both anchors on the lower-left corner of the canvas, the anchored position counts
        // from screen point (0, 0). Since the pivot is the middle, a centre of (960, 540) gives x
        // 860 to 1060 and y 440 to 640.
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(0.0f));
        rect->SetAnchoredPosition(center);
        rect->SetSizeDelta({200.0f, 200.0f});
        return object;
    }
    engine::Button* AddButton(engine::GameObject* parent, const std::string& name,
                              const glm::vec2& center) {
        engine::GameObject* object = MakeRect(parent, name, center);
        // The image is what a raycast finds; the button is then reached from it.
        auto* image = object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // The name is captured by value because the parameter is gone when the click comes. The
        // log lives in the fixture, hence this.
        button->onClick.AddListener([this, name] { clicks += name + ";"; });
        return button;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(FRAME);
    }
    // Turns a miss into an empty string, so the tables can state hits and misses in one column.
    static std::string HitName(const glm::vec2& point) {
        const engine::Graphic* hit = engine::EventSystem::Raycast(point);
        return hit ? hit->GetGameObject().GetName() : "";
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Button* back = nullptr;
    engine::Button* front = nullptr;
    engine::Button* hidden = nullptr;
    engine::Button* locked = nullptr;
    // Grows by one "Name;" per click, so it shows order and repeats as well as which button ran:
    // "Front;Back;" means Front first, each once.
    std::string clicks;
};

TEST_F(EventSystemTest, HitTestFindsTheTopmostRaycastTarget) {
    struct Case {
        glm::vec2 point;
        std::string hit;  // "" = no UI under the point
    };
    // The edges belong to the rect: Front ends at x = 1160 and y = 640, so that corner hits and x
    // = 1161 misses.
    const Case cases[] = {
        {{1000.0f, 540.0f}, "Front"},  // the overlap: the later sibling draws above
        {{900.0f, 540.0f}, "Back"},    {{1150.0f, 540.0f}, "Front"},
        {{1160.0f, 640.0f}, "Front"},                           // a corner counts
        {{1161.0f, 540.0f}, ""},       {{500.0f, 540.0f}, ""},  // hidden
        {{1500.0f, 540.0f}, "Locked"},                          // not interactable, still UI
        {{200.0f, 540.0f}, ""},                                 // no raycast target
        {{1000.0f, 100.0f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(HitName(c.point), c.hit);
        EXPECT_EQ(engine::EventSystem::IsPointerOverUI(c.point), !c.hit.empty());
    }
    // Where two targets overlap, the list runs from the topmost down, so its first entry is what
    // Raycast() returns.
    const auto all = engine::EventSystem::RaycastAll({1000.0f, 540.0f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetGameObject().GetName(), "Front");
    EXPECT_EQ(all[1]->GetGameObject().GetName(), "Back");
}

TEST_F(EventSystemTest, ATapClicksTheTopmostInteractableButtonOnly) {
    struct Case {
        glm::vec2 point;
        std::string clicks;
    };
    const Case cases[] = {
        {{1000.0f, 540.0f}, "Front;"}, {{900.0f, 540.0f}, "Back;"}, {{500.0f, 540.0f}, ""},
        {{1500.0f, 540.0f}, ""},       {{1700.0f, 540.0f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x);
        clicks.clear();
        engine::Input::Tap(c.point);
        // The first frame handles the press of the tap and the second its release. The two further
        // frames would reveal a click that repeats.
        Frames(1);
        EXPECT_EQ(clicks, "") << "a press alone clicks nothing";
        Frames(1);
        EXPECT_EQ(clicks, c.clicks);
        Frames(2);
        EXPECT_EQ(clicks, c.clicks) << "one click per tap";
    }
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedControl) {
    // Pressed on Back, moved within it, released on it: a click.
    engine::Input::PressFinger(0, {880.0f, 500.0f});
    Frames(1);
    EXPECT_EQ(engine::EventSystem::GetPressed(), back);
    // The new point is still inside Back and left of x = 960, where Front begins, so the release
    // happens over the same control as the press.
    engine::Input::MoveFinger(0, {920.0f, 560.0f});
    Frames(1);
    engine::Input::ReleaseFinger(0);
    Frames(1);
    EXPECT_EQ(clicks, "Back;");
    EXPECT_EQ(engine::EventSystem::GetPressed(), nullptr);

    // Pressed on Back, released over Front or over nothing, or cancelled: nothing.
    const glm::vec2 releases[] = {{1100.0f, 540.0f}, {1700.0f, 900.0f}};
    // x = 1100 lies past Back's right edge at 1060 and hits Front alone; (1700, 900) hits nothing.
    // Neither the pressed button nor the one under the release may click.
    for (const glm::vec2& release : releases) {
        clicks.clear();
        engine::Input::PressFinger(0, {880.0f, 500.0f});
        Frames(1);
        engine::Input::ReleaseFinger(0, release);
        Frames(2);
        EXPECT_EQ(clicks, "");
    }
    engine::Input::PressFinger(0, {880.0f, 500.0f});
    Frames(1);
    // A cancelled finger is not a release: Back stays unclicked although the finger is still over
    // it.
    engine::Input::CancelFinger(0);
    Frames(2);
    EXPECT_EQ(clicks, "");

    // Pressed on Locked, which becomes interactable before the release: the
    // press did not take it, so no click.
    engine::Input::PressFinger(0, {1500.0f, 540.0f});
    Frames(1);
    locked->SetInteractable(true);
    engine::Input::ReleaseFinger(0);
    Frames(2);
    EXPECT_EQ(clicks, "");

    // Pressed on Back, hidden before the release: no click.
    engine::Input::PressFinger(0, {880.0f, 500.0f});
    Frames(1);
    // This comes last because Back stays inactive from here on, and the presses above need it.
    back->GetGameObject().SetActive(false);
    engine::Input::ReleaseFinger(0);
    Frames(2);
    EXPECT_EQ(clicks, "");
}

TEST_F(EventSystemTest, FingersClickIndependently) {
    // The points avoid the overlap: 900 is on Back only and 1100 on Front only. The fingers are
    // released in the opposite order to their presses, so the log shows that each click follows
    // its own release.
    engine::Input::PressFinger(1, {900.0f, 540.0f});
    engine::Input::PressFinger(2, {1100.0f, 540.0f});
    Frames(1);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(2));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(3)) << "a finger that is not down";
    engine::Input::ReleaseFinger(2);
    Frames(1);
    EXPECT_EQ(clicks, "Front;");
    engine::Input::ReleaseFinger(1);
    Frames(1);
    EXPECT_EQ(clicks, "Front;Back;");
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasCoversALowerOne) {
    engine::GameObject* popupObject = engine::CreateUIObject("Popup");
    auto* popup = popupObject->AddComponent<engine::Canvas>();
    // A backdrop without a control swallows touches on what lies below it.
    MakeRect(popupObject, "Backdrop", {900.0f, 540.0f})->AddComponent<engine::Image>();

    // The popup was created after the first canvas, so scene order alone would put it on top. An
    // order of -1 sends it below all the same.
    popup->SetSortingOrder(-1);
    EXPECT_EQ(HitName({900.0f, 540.0f}), "Back") << "scene order loses to sorting order";
    popup->SetSortingOrder(1);
    EXPECT_EQ(HitName({900.0f, 540.0f}), "Backdrop");
    // The backdrop is the topmost hit and has no control, so the tap ends there instead of falling
    // through to Back.
    engine::Input::Tap({900.0f, 540.0f});
    Frames(2);
    EXPECT_EQ(clicks, "");

    // An inactive canvas drops out of the hit test whatever its sorting order.
    popupObject->SetActive(false);
    EXPECT_EQ(HitName({900.0f, 540.0f}), "Back");
}

TEST_F(EventSystemTest, AGraphicBelowAButtonReachesItAndTogglesClickToo) {
    engine::GameObject* label = MakeRect(&back->GetGameObject(), "Label", {900.0f, 540.0f});
    label->AddComponent<engine::Image>();
    EXPECT_EQ(engine::EventSystem::FindControlAt({900.0f, 540.0f}), back);

    // Shares its x with Locked but covers y 800 to 1000, clear of the buttons, which end at 640.
    engine::GameObject* toggleObject = MakeRect(canvasObject, "Sound", {1500.0f, 900.0f});
    toggleObject->AddComponent<engine::Image>();
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    engine::Input::Tap({1500.0f, 900.0f});
    Frames(2);
    EXPECT_TRUE(toggle->GetIsOn());
}

TEST_F(EventSystemTest, InstallingAgainRunsOneStep) {
    // SetUp() has already installed it once, so this makes three calls. If each added a step of
    // its own, one tap could be handled several times; the extra frame below gives such repeats
    // time to show in the log.
    engine::EventSystem::Install();
    engine::EventSystem::Install();
    engine::Input::Tap({900.0f, 540.0f});
    Frames(3);
    EXPECT_EQ(clicks, "Back;");
}

TEST_F(EventSystemTest, AReleaseThatClickedCountsAsOverTheUiAfterTheClickHidesTheControl) {
    // Hides the button from inside its own click, so the control is already gone when the event
    // system finishes the release.
    back->onClick.AddListener([this] { back->GetGameObject().SetActive(false); });
    engine::Input::Tap({900.0f, 540.0f});
    Frames(2);
    ASSERT_EQ(clicks, "Back;");
    // The two queries answer differently in this frame. The one by point tests the scene as it is
    // now and finds nothing, while the one by finger still remembers that the release landed on
    // UI, so game code asking later in the frame does not take the same touch for itself.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI({900.0f, 540.0f}));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(0)) << "the releasing frame";
    Frames(1);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(0));
}

}  // namespace
