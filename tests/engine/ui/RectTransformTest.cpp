/*
 * Checks how anchors, pivot, anchored position and size combine into a rectangle, and how that
 * result follows parents, copies and the screen size. Most tests hang a child below an 800 x 600
 * root centred on the origin, so expected edges can be worked out by hand. Positions are read back
 * right after a setter without running a frame, which means layout has to be current on every
 * read. The last two tests use a canvas instead, for scaling and drawing order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;
using engine::RectTransform;

// The root has no parent and its pivot is at the origin, so world coordinates and coordinates in
// the root are the same numbers.
class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
        root = Rects(engine::CreateUIObject("Root"));
        root->SetSizeDelta({800.0f, 600.0f});  // rect (-400, -300) to (400, 300)
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Gives null when the object carries a plain transform, which is why some tests assert on the
    // result before using it.
    static RectTransform* Rects(engine::GameObject* object) {
        return dynamic_cast<RectTransform*>(&object->GetTransform());
    }
    RectTransform* Child(const std::string& name, RectTransform* parent) {
        return Rects(engine::CreateUIObject(name, parent));
    }

    RectTransform* root = nullptr;
};

// Edges come from float sums and products, so they are compared within a thousandth of a unit
// instead of exactly.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Corner 0 is the lower left and corner 2 the upper right. Two opposite corners describe the
// rectangle only while nothing is rotated, which holds for the tests here.
Rect CornersToRect(const std::array<glm::vec3, 4>& c) {
    return Rect::MinMax(glm::vec2(c[0]), glm::vec2(c[2]));
}

TEST_F(RectTransformTest, CreateUIObjectGivesARectTransformInTheHierarchy) {
    RectTransform* child = Child("Child", root);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(&child->GetGameObject().GetTransform(), child);
}

// Size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. The pivot sits at the
// point between the anchors that the pivot fraction picks, moved by anchoredPosition. The local
// rect is measured from that pivot, so moving the child changes worldBounds but not rect.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;         // local, relative to the pivot
    Rect worldBounds;  // in the root's space (the root sits at the origin)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRect) {
    // Worked through for the margins case: the size is 800 - 20 by 600 - 40, so 780 x 560. The
    // pivot fraction (0, 0) picks the root's corner (-400, -300), and adding (10, 20) puts the
    // lower-left corner at (-390, -280).
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {-50, -25, 100, 50}},
        {"centred moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {100, 50},
         {-50, -25, 100, 50},
         {-20, -45, 100, 50}},
        {"stretched",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-400, -300, 800, 600},
         {-400, -300, 800, 600}},
        {"stretched with margins, pivot bottom-left",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 20},
         {-20, -40},
         {0, 0, 780, 560},
         {-390, -280, 780, 560}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {200, 100},
         {0, -100, 200, 100},
         {-390, 190, 200, 100}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {-100, 80},
         {-350, 0, 700, 80},
         {-350, -300, 700, 80}},
        {"right half, pivot right",
         {0.5f, 0},
         {1, 1},
         {1, 0.5f},
         {0, 0},
         {0, 0},
         {-400, -300, 400, 600},
         {0, -300, 400, 600}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The children of earlier cases stay under the root. They do not disturb this one, since a
        // child's rectangle depends on its parent and not on its siblings.
        RectTransform* child = Child(c.name, root);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        ExpectRect(child->GetRect(), c.rect);
        ExpectRect(CornersToRect(child->GetWorldCorners()), c.worldBounds);
        // The Transform's own position agrees with the layout (the pivot).
        const glm::vec2 pivotWorld = c.worldBounds.GetMin() + c.worldBounds.GetSize() * c.pivot;
        // For "centred moved" the bounds start at (-20, -45), and half of 100 x 50 leads to (30,
        // -20), which is the anchored position because the anchors meet at the origin.
        EXPECT_NEAR(child->GetPosition().x, pivotWorld.x, 1e-3f);
        EXPECT_NEAR(child->GetPosition().y, pivotWorld.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
    RectTransform* child = Child("Panel", root);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    // Each offset counts from its own anchor corner. The left edge is -400 + 10 = -390 and the
    // right edge 400 - 30 = 370, so the width is 760; the bottom is -280 and the top 260, so the
    // height is 540.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->GetOffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->GetOffsetMax(), glm::vec2(-30, -40));
    ExpectRect(CornersToRect(child->GetWorldCorners()), {-390, -280, 760, 540});
    // Size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(child->GetSizeDelta(), glm::vec2(-40, -60));

    // The anchors still span the full 800, so reaching a width of 100 takes a horizontal size
    // delta of -700, not 100.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_NEAR(child->GetRect().width, 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowAResizedParent) {
    RectTransform* panel = Child("Panel", root);
    panel->SetSizeDelta({200, 200});
    RectTransform* corner = Child("Corner", panel);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetSizeDelta({10, 10});
    // Reading the position before the resize matters: a value cached here and not refreshed would
    // make the checks after it fail.
    EXPECT_NEAR(corner->GetPosition().x, 100.0f, 1e-3f);

    // Only the panel is touched. Its upper-right corner moves from (100, 100) to (200, 150), and
    // the child, centred on that corner, must follow on the next read.
    panel->SetSizeDelta({400, 300});
    EXPECT_NEAR(corner->GetPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(corner->GetPosition().y, 150.0f, 1e-3f);
    ExpectRect(CornersToRect(corner->GetWorldCorners()), {195, 145, 10, 10});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* child = Child("Child", root);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});  // reference point at the root's lower-left (-400, -300)
    // The anchored position is worked back from the local one: -350 - (-400) = 50 and -250 -
    // (-300) = 50. Depth has no part in the layout and is kept as it is.
    child->SetLocalPosition({-350.0f, -250.0f, 5.0f});
    EXPECT_EQ(child->GetAnchoredPosition(), glm::vec2(50, 50));
    child->SetLocalScale({2, 2, 1});  // not a move
    EXPECT_EQ(child->GetAnchoredPosition(), glm::vec2(50, 50));
    EXPECT_EQ(child->GetLocalPosition().z, 5.0f);
}

TEST_F(RectTransformTest, ACopyKeepsItsLayout) {
    RectTransform* child = Child("Child", root);
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetAnchoredPosition({15, -25});
    child->SetSizeDelta({40, 30});
    child->SetLocalScale({2, 2, 1});
    // With false as the last argument the copy keeps its layout values and not its place in the
    // world. Under the same parent the two coincide; under the smaller parent further down they
    // part.
    engine::GameObject* copy = engine::Instantiate(child->GetGameObject(), root, false);
    RectTransform* copied = Rects(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetAnchoredPosition(), glm::vec2(15, -25));
    EXPECT_EQ(copied->GetLocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(copied->GetPosition(), child->GetPosition());
    ExpectRect(CornersToRect(copied->GetWorldCorners()), CornersToRect(child->GetWorldCorners()));

    // Under a smaller parent the copy sits on that parent's top-left corner.
    RectTransform* small = Child("Small", root);
    small->SetSizeDelta({100, 100});  // (-50, -50) to (50, 50)
    RectTransform* moved = Rects(engine::Instantiate(child->GetGameObject(), small, false));
    // The corner of Small is (-50, 50), so the pivot lands on (-35, 25). Scale 2 turns 40 x 30
    // into 80 x 60 around it, which puts the lower-left corner at (-75, -5).
    EXPECT_NEAR(moved->GetPosition().x, -50.0f + 15.0f, 1e-3f);
    EXPECT_NEAR(moved->GetPosition().y, 50.0f - 25.0f, 1e-3f);
    ExpectRect(CornersToRect(moved->GetWorldCorners()), {-75, -5, 80, 60});
}

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float scale;
};

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    engine::GameObject* canvasObject = engine::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    RectTransform* full = Child("Full", Rects(canvasObject));
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});
    auto* image = full->GetGameObject().AddComponent<engine::Image>();

    // For 960 x 1080 the width ratio to 1920 x 1080 is 0.5 and the height ratio 1. A match of 0
    // takes the width, 1 takes the height, and 0.5 gives the geometric mean, the root of 0.5 or
    // about 0.707, not the average 0.75.
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.0f, 1.0f}, {{1280, 720}, 0.0f, 2.0f / 3.0f},     {{960, 1080}, 0.0f, 0.5f},
        {{960, 1080}, 1.0f, 1.0f},  {{960, 1080}, 0.5f, std::sqrt(0.5f)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // One canvas serves all cases, so a scale kept from the case before would show up as a
        // wrong factor here.
        canvas->SetMatchWidthOrHeight(c.match);
        engine::Canvas::SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-4f);
        // At scale 0.5 a screen 960 pixels wide holds 1920 canvas units. The tolerance is wider
        // because these values run into the thousands.
        EXPECT_NEAR(canvas->GetCanvasSize().x, c.screen.x / c.scale, 1e-2f);
        // Whatever the scale, the stretched child covers the screen in pixels.
        ExpectRect(image->GetScreenRect(), {0, 0, c.screen.x, c.screen.y});
        EXPECT_TRUE(image->IsRaycastHit(c.screen * 0.5f));
        EXPECT_FALSE(image->IsRaycastHit(c.screen + glm::vec2(1.0f)));
    }
}

TEST_F(RectTransformTest, GraphicsDrawInHierarchyOrder) {
    engine::GameObject* canvasObject = engine::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* canvasRect = Rects(canvasObject);
    auto* back = Child("Back", canvasRect)->GetGameObject().AddComponent<engine::Image>();
    auto* front = Child("Front", canvasRect)->GetGameObject().AddComponent<engine::Image>();
    auto* inner =
        Child("Inner", back->GetRectTransform())->GetGameObject().AddComponent<engine::Image>();
    // A parent draws before its children and a whole branch before the next sibling, so Inner
    // comes between Back and Front although it was created last.
    EXPECT_EQ(canvas->GetGraphicsInDrawOrder(),
              (std::vector<engine::Graphic*>{back, inner, front}));

    // Moving Back takes Inner along, and a disabled graphic leaves the list, so just these two
    // remain, parent first.
    back->GetTransform().SetAsLastSibling();
    front->SetEnabled(false);
    EXPECT_EQ(canvas->GetGraphicsInDrawOrder(), (std::vector<engine::Graphic*>{back, inner}));
}

}  // namespace
