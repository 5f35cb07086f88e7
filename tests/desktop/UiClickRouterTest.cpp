/*
 * Presses and releases points on small button layouts and checks which control the click router
 * picks, then checks the icon chosen for a sprite name. The fixture fixes the screen size and
 * builds canvases and buttons whose listeners count clicks in the test's own variables. Tap sends
 * a press and a release to the same point; tests that need something to happen in between call the
 * router directly.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/UiClickRouter.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class UiClickRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        // The canvas centre is at (500, 250), and the touch points in the tests are worked out
        // from it.
        engine::Canvas::SetScreenSize({1000.0f, 500.0f});
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::Canvas* MakeCanvas(int sortingOrder) {
        engine::GameObject* object = engine::CreateUIObject("Canvas");
        auto* canvas = object->AddComponent<engine::Canvas>();
        // One canvas unit is then one pixel: a 200x100 button at {50, 0} covers x from 450 to 650
        // and y from 200 to 300.
        canvas->SetScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A button of the size at a position relative to the canvas centre.
    engine::Button* MakeButton(engine::Canvas* canvas, glm::vec2 at, glm::vec2 size, int& clicks) {
        engine::GameObject* object = engine::CreateUIObject("Button", &canvas->GetTransform());
        auto& rect = static_cast<engine::RectTransform&>(object->GetTransform());
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // The counter is held by reference and must outlive the taps.
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    bool Tap(const glm::vec2& at) {
        router.Press(at);
        return router.Release(at);
    }

    engine::UiClickRouter router;
};

TEST_F(UiClickRouterTest, TheTopmostControlGetsTheClick) {
    engine::Canvas* canvas = MakeCanvas(0);
    int below = 0, above = 0;
    MakeButton(canvas, {0, 0}, {200, 100}, below);
    MakeButton(canvas, {50, 0}, {200, 100}, above);  // later sibling: drawn on top
    // The lower button covers x from 400 to 600 and the upper one 450 to 650, so 560 is on both
    // while 420 is on the lower one alone.
    EXPECT_TRUE(Tap({560, 250}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(Tap({420, 250}));  // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(Tap({10, 10}));  // nothing there
}

TEST_F(UiClickRouterTest, AHigherSortingOrderCanvasDrawsAndTakesTouchesAbove) {
    int front = 0, back = 0;
    engine::Canvas* popup = MakeCanvas(5);
    MakeButton(popup, {0, 0}, {100, 100}, front);
    engine::Canvas* hud = MakeCanvas(0);  // created later, still below
    MakeButton(hud, {0, 0}, {100, 100}, back);
    EXPECT_TRUE(Tap({500, 250}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    const auto order = engine::UiClickRouter::CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // The first canvas in the list is drawn first, so the last one ends up on top.
    EXPECT_EQ(order.front(), hud);
}

TEST_F(UiClickRouterTest, BlockersDisabledButtonsAndDragsAway) {
    engine::Canvas* canvas = MakeCanvas(0);
    int clicks = 0;
    engine::Button* button = MakeButton(canvas, {0, 0}, {200, 100}, clicks);

    button->SetInteractable(false);
    // A disabled button reports no click.
    EXPECT_FALSE(Tap({500, 250}));
    button->SetInteractable(true);

    router.Press({500, 250});
    EXPECT_EQ(router.GetPressed(), button);
    EXPECT_FALSE(router.Release({900, 450}));  // released off the button
    EXPECT_EQ(clicks, 0);

    // A popup backdrop over everything swallows the touch.
    engine::GameObject* backdrop = engine::CreateUIObject("Backdrop", &canvas->GetTransform());
    auto& rect = static_cast<engine::RectTransform&>(backdrop->GetTransform());
    // At the size of the screen and as a later sibling, the backdrop lies above the button
    // everywhere. It has no Button, so a touch on it ends there without a click.
    rect.SetSizeDelta({1000, 500});
    backdrop->AddComponent<engine::Image>();
    EXPECT_FALSE(Tap({500, 250}));
    EXPECT_TRUE(engine::UiClickRouter::IsPointerOverUi({500, 250}));
    // Once it is no raycast target, the backdrop lets the touch through to the button below.
    backdrop->GetComponent<engine::Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(Tap({500, 250}));
    EXPECT_EQ(clicks, 1);

    // The button destroyed between press and release: nothing happens.
    router.Press({500, 250});
    engine::Destroy(&button->GetGameObject());
    // The frame lets the engine carry out the destruction. After it the router must report null
    // and not a pointer to the dead button.
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(router.GetPressed(), nullptr);
    EXPECT_FALSE(router.Release({500, 250}));
}

TEST(UiRendererIcons, SpriteNamesPickIcons) {
    using Icon = engine::UiRenderer::Icon;
    // Names match without regard to case and inside longer names, and thunder wins over cloud when
    // both occur.
    const std::pair<const char*, Icon> cases[] = {
        {"bottle", Icon::Bottle},
        {"MilkBottle", Icon::Bottle},
        {"heart", Icon::Heart},
        {"star", Icon::Star},
        {"ham", Icon::Ham},
        {"pepper", Icon::Pepper},
        {"mushroom", Icon::Mushroom},
        {"sun", Icon::Sun},
        {"cloud", Icon::Cloud},
        {"rain", Icon::Rain},
        {"thunder", Icon::Thunder},
        {"thundercloud", Icon::Thunder},
        {"", Icon::None},
        {"panel", Icon::None},
    };
    for (const auto& [sprite, icon] : cases)
        EXPECT_EQ(engine::UiRenderer::IconForSprite(sprite), icon) << sprite;
}

}  // namespace
