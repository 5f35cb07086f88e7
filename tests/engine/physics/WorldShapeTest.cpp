/*
 * Checks that the world shapes of sphere and terrain colliders keep up with every kind of change
 * that can move them. The first test runs a table of changes against a freshly built hierarchy:
 * both shapes are read once so that there is something kept, one change is made, and the next read
 * is compared with values worked out anew from the transforms. The second test runs a physics step
 * in which a body is pushed out of a wall, and checks that a collider on its child has moved with
 * it before its own overlap is resolved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/HeightField.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;
using engine::GameObject;
using engine::SphereCollider;
using engine::TerrainCollider;

// A world shape is kept between reads; whatever moves it must show in the
// next read. Each case builds Top / Middle / {Ball, Ground} (the middle one's
// world state never read by anything but its children), reads both shapes,
// makes one change and reads them again.
class WorldShapeTest : public PhysicsFixture {
  protected:
    struct Tree {
        GameObject* top;
        GameObject* middle;
        GameObject* other;  // a second root to move things under
        SphereCollider* ball;
        TerrainCollider* ground;
    };

    // SetParent with false keeps the child's local values, so the offsets simply add up down the
    // chain. With no rotation or scale the ball's centre starts at (1, 0, 0) + (0, 2, 0) + (0, 0,
    // 1) = (1, 2, 1), and the ground's offset at (1, 0, 0) + (0, 2, 0) + (0, -1, 0) = (1, 1, 0).
    static Tree Build() {
        Tree tree{};
        tree.top = Make("Top", {1.0f, 0.0f, 0.0f});
        tree.middle = engine::CreateGameObject("Middle");
        tree.middle->GetTransform().SetParent(&tree.top->GetTransform(), false);
        tree.middle->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        tree.other = Make("Other", {0.0f, 0.0f, 10.0f});
        GameObject* ball = engine::CreateGameObject("Ball");
        ball->GetTransform().SetParent(&tree.middle->GetTransform(), false);
        tree.ball = ball->AddComponent<SphereCollider>();
        tree.ball->SetCenter({0.0f, 0.0f, 1.0f});
        tree.ball->SetRadius(0.5f);
        GameObject* ground = engine::CreateGameObject("Ground");
        ground->GetTransform().SetParent(&tree.middle->GetTransform(), false);
        ground->GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        tree.ground = ground->AddComponent<TerrainCollider>();
        return tree;
    }
};

TEST_F(WorldShapeTest, EveryChangeThatMovesAShapeShowsInTheNextRead) {
    auto field = std::make_shared<const engine::HeightField>(glm::vec3(-5.0f, 0.0f, -5.0f),
                                                             glm::vec2(10.0f, 10.0f), 2, 2);
    // The name is streamed into each expectation, so a failure tells which change went unnoticed.
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}},
        {"its own object moved",
         [](Tree& t) {
             t.ball->GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
         }},
        {"the top moved",
         [](Tree& t) {
             t.top->GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
         }},
        {"the top turned",
         [](Tree& t) {
             // The ball's centre lies one unit off the top's vertical axis and swings round it,
             // while the ground sits on that axis and keeps its offset.
             t.top->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
         }},
        {"the middle scaled",
         [](Tree& t) {
             t.middle->GetTransform().SetLocalScale({2.0f, 3.0f, 2.0f});
         }},
        {"the top moved twice, read between",
         [](Tree& t) {
             // The reads between the two moves refresh what is kept, so the second move has to be
             // noticed afresh and not just the first one after building.
             t.top->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
             (void)t.ball->GetWorldShape();
             (void)t.ground->GetWorldShape();
             t.top->GetTransform().SetPosition({0.0f, 6.0f, 1.0f});
         }},
        {"its object moved, then the top",
         [](Tree& t) {
             t.ball->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
             t.ground->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
             t.top->GetTransform().SetPosition({0.0f, 7.0f, 0.0f});
         }},
        {"moved under another parent",
         [](Tree& t) {
             // The local values stay as they were, so the ball's centre goes from (1, 2, 1) to (0,
             // 0, 10) + (0, 0, 1) = (0, 0, 11).
             t.ball->GetTransform().SetParent(&t.other->GetTransform(), false);
             t.ground->GetTransform().SetParent(&t.other->GetTransform(), false);
         }},
        {"the middle's parent removed",
         [](Tree& t) { t.middle->GetTransform().SetParent(nullptr, false); }},
        {"its own settings changed",
         [&field](Tree& t) {
             // No transform changes here, so a shape that watched only its transform would stay
             // stale.
             t.ball->SetCenter({0.0f, 2.0f, 0.0f});
             t.ball->SetRadius(1.5f);
             t.ground->SetHeightField(field);
         }},
    };
    for (const Case& c : cases) {
        // A new tree for each case keeps one change from hiding or causing the effect of another.
        Tree tree = Build();
        (void)tree.ball->GetWorldShape();
        (void)tree.ground->GetWorldShape();
        c.change(tree);
        const engine::Transform& ball = tree.ball->GetTransform();
        const glm::vec3 scale = ball.GetLossyScale();
        const engine::detail::WorldShape round = tree.ball->GetWorldShape();
        EXPECT_EQ(round.center, ball.TransformPoint(tree.ball->GetCenter())) << c.name;
        // A sphere stays a sphere under uneven scale by taking the largest axis. With the middle
        // scaled by (2, 3, 2) the radius is 0.5 * 3 = 1.5.
        EXPECT_EQ(round.radius, tree.ball->GetRadius() * std::max({scale.x, scale.y, scale.z}))
            << c.name;
        EXPECT_EQ(tree.ball->GetBounds().GetMax(), round.GetBounds().GetMax()) << c.name;
        const engine::detail::WorldShape ground = tree.ground->GetWorldShape();
        EXPECT_EQ(ground.offset, tree.ground->GetTransform().GetPosition()) << c.name;
        // Compares addresses: the shape must point at the very field the collider now uses, not at
        // the one it had when first read.
        EXPECT_EQ(ground.field, &tree.ground->GetHeightField()) << c.name;
    }
}

// A body pushed out of a wall carries its child's shape along within the
// same step: the child, moved with it, is pushed no further.
TEST_F(WorldShapeTest, APushMovesTheShapesBelowTheBodyAtOnce) {
    // The wall's face is at x = 1. The mover's sphere reaches from 1.2 down to 0.7, an overlap of
    // 0.3, and the nose's from 1.1 down to 0.6, an overlap of 0.4. The result is 1.2 + 0.4 = 1.6;
    // a stale nose shape would add both pushes and end at 1.9.
    Box("Wall", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject* mover = Make("Mover", {1.2f, 0.0f, 0.0f});
    Body(mover);
    mover->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* nose = engine::CreateGameObject("Nose");
    nose->GetTransform().SetParent(&mover->GetTransform(), false);
    nose->GetTransform().SetLocalPosition({-0.1f, 0.0f, 0.0f});
    nose->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Step();
    // Out by the deeper of the two overlaps (the nose's 0.4 m), not by both added.
    EXPECT_NEAR(mover->GetTransform().GetPosition().x, 1.6f, 1e-4f);
}

}  // namespace
