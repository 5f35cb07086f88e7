/*
 * Checks ray and overlap queries against boxes, spheres, capsules and height fields, and the layer
 * masks that filter them. Scene tests place colliders at known positions, cast rays and compare
 * the hits with distances worked out by hand. Many run a table of cases, where the case name or
 * values are printed on failure. The HeightField tests at the end use no scene and check sampling
 * and bad input directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/HeightField.h"
#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;
using engine::LayerMask;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

// Registers two named layers before every test. Since adding a known name returns its existing
// number, repeating this for each test does not use up further layers.
class RaycastTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        navIgnore = LayerMask::AddLayer("NavMesh And Raycast Ignore");
        minimap = LayerMask::AddLayer("MinimapCamera");
    }
    // -1 is also what NameToLayer returns for an unknown name, so it cannot be mistaken for a real
    // layer.
    int navIgnore = -1;
    int minimap = -1;
};

// Names map to numbers and numbers to mask bits: Water is 4 and UI is 5, so their mask is 16 + 32
// = 48. An unknown name adds no bit instead of shifting by -1.
TEST_F(RaycastTest, LayerNamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case builtIns[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},      {"No Such Layer", -1}};
    for (const Case& c : builtIns) EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_GE(navIgnore, LayerMask::FIRST_USER_LAYER);
    EXPECT_EQ(LayerMask::AddLayer("NavMesh And Raycast Ignore"), navIgnore);  // idempotent
    EXPECT_EQ(LayerMask::LayerToName(minimap), "MinimapCamera");
    EXPECT_EQ(LayerMask::GetMask("Water", "UI"), (1 << 4) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask({"UI", "No Such Layer"}), 1 << 5);
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));  // built-ins stay
    // Layer 40 has no bit in a 32-bit mask, so naming it must be refused.
    EXPECT_FALSE(LayerMask::SetLayerName(40, "Out"));
}

TEST_F(RaycastTest, LayerMaskDecidesWhatTheTapRaySees) {
    // The level's tap ray: every layer but three.
    const int tapMask =
        ~LayerMask::GetMask("NavMesh And Raycast Ignore", "Ignore Raycast", "MinimapCamera");
    struct Case {
        const char* name;
        int layer;
        int mask;
        bool hit;
    };
    // The mask belongs to the query and the layer to the object. Layer 2 shows this: the default
    // mask passes it by, while ALL_LAYERS hits it. Layer 31 covers the top bit, which is the sign
    // bit of an int.
    const Case cases[] = {
        {"default layer, tap mask", 0, tapMask, true},
        {"ignore raycast, tap mask", LayerMask::IGNORE_RAYCAST_LAYER, tapMask, false},
        {"nav ignore, tap mask", navIgnore, tapMask, false},
        {"minimap, tap mask", minimap, tapMask, false},
        {"water, tap mask", 4, tapMask, true},
        {"ignore raycast, default mask", 2, LayerMask::DEFAULT_RAYCAST_LAYERS, false},
        {"ignore raycast, all layers", 2, LayerMask::ALL_LAYERS, true},
        {"water, only UI", 4, LayerMask::GetMask("UI"), false},
        {"layer 31, all layers", 31, LayerMask::ALL_LAYERS, true},
        {"out of range layer", 40, LayerMask::ALL_LAYERS, false},
    };
    // One box serves all cases and just changes its layer, so the geometry is the same each time
    // and the mask alone decides the result.
    engine::GameObject* target = Box("Target", {0, 0, 10}, {2, 2, 2});
    for (const Case& c : cases) {
        target->SetLayer(c.layer);
        RaycastHit hit;
        EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, c.mask), c.hit)
            << c.name;
    }
}

// The farthest object is made first, so a query that returned the first collider it found would
// fail. The front faces are at 8 - 1 = 7 for the box, 14 - 0.5 = 13.5 for the capsule and 20 - 1 =
// 19 for the sphere.
TEST_F(RaycastTest, NearestHitWinsWhateverTheOrder) {
    engine::GameObject* far = Sphere("Far", {0, 0, 20}, 1.0f);
    engine::GameObject* near = Box("Near", {0, 0, 8}, {2, 2, 2});
    // Height 3 and radius 0.5 put the end sphere centres 1 above and below y = -1. The ray at y =
    // 0 thus meets the capsule at its full radius.
    engine::GameObject* middle = Make("Middle", {0, -1, 14});
    auto* capsule = middle->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, &near->GetTransform());

    // RaycastAll has to return its hits sorted by distance, since the checks below index into the
    // list.
    const auto all = engine::Physics::RaycastAll(engine::Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject, near);
    EXPECT_EQ(all[1].gameObject, middle);
    EXPECT_NEAR(all[1].distance, 13.5f, 1e-4f);
    EXPECT_EQ(all[2].gameObject, far);
    EXPECT_NEAR(all[2].distance, 19.0f, 1e-4f);

    // Short rays stop before the rest.
    EXPECT_EQ(engine::Physics::RaycastAll(engine::Ray({0, 0, 0}, {0, 0, 1}), 15.0f).size(), 2u);
    // The box face is at 7, so a reach of 6.9 ends just short of it.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 6.9f));
}

// The trigger stands in front of the wall, so the name of the first hit tells whether triggers
// were seen. Ignore and Collide override the global flag; UseGlobal follows it.
TEST_F(RaycastTest, TriggersAreSeenPerQueryFlag) {
    Sphere("Trigger", {0, 0, 5}, 1.0f, true);
    Box("Wall", {0, 0, 10}, {2, 2, 2});
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        const char* expected;
    };
    const Case cases[] = {{true, QueryTriggerInteraction::UseGlobal, "Trigger"},
                          {false, QueryTriggerInteraction::UseGlobal, "Wall"},
                          {true, QueryTriggerInteraction::Ignore, "Wall"},
                          {false, QueryTriggerInteraction::Collide, "Trigger"}};
    for (const Case& c : cases) {
        engine::Physics::queriesHitTriggers = c.global;
        RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY,
                                             LayerMask::ALL_LAYERS, c.query));
        EXPECT_EQ(hit.gameObject->GetName(), c.expected)
            << c.global << " " << static_cast<int>(c.query);
    }
}

// Covers a rotated box plus rays that must not hit: one that starts inside the box, one that
// points away and one with a zero direction.
TEST_F(RaycastTest, ShapesAreHitWhereTheyAre) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        bool hit;
        float distance;
    };
    // A box turned 45 degrees about Y at the origin: its corner points at -z.
    engine::GameObject* box = Box("Turned", {0, 0, 0}, {2, 2, 2});
    box->GetTransform().SetEulerAngles({0, 45, 0});
    // Half the diagonal of the 2 x 2 footprint, about 1.414. At x = 1.2 the slanted face lies
    // 1.414 - 1.2 = 0.214 in front of the centre, so the ray travels about 9.786; at x = 1.5 it
    // passes outside the corner.
    const float corner = std::sqrt(2.0f);
    const Case cases[] = {
        {"turned box corner", {0, 0, -10}, {0, 0, 1}, true, 10.0f - corner},
        {"beside the corner", {1.2f, 0, -10}, {0, 0, 1}, true, 10.0f - (corner - 1.2f)},
        {"misses the box", {1.5f, 0, -10}, {0, 0, 1}, false, 0.0f},
        {"from above", {0, 10, 0}, {0, -1, 0}, true, 9.0f},
        {"starts inside", {0, 0, 0}, {0, 0, 1}, false, 0.0f},
        {"points away", {0, 0, -10}, {0, 0, -1}, false, 0.0f},
        {"no direction", {0, 0, -10}, {0, 0, 0}, false, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = engine::Physics::Raycast(c.origin, c.direction, hit);
        EXPECT_EQ(got, c.hit) << c.name;
        // Distance is compared only when a hit was both expected and found, so a wrong result is
        // reported once and an unfilled hit is not read.
        if (got && c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        }
    }
}

TEST_F(RaycastTest, CapsuleSidesAndCaps) {
    engine::GameObject* cow = Make("Cow", {0, 0, 0});
    auto* capsule = cow->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(4.0f);  // end spheres at y = -1 and 1
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    // At y = 1.5 the ray is 0.5 above the upper sphere's centre, so it enters at x = -sqrt(1 -
    // 0.25), about -0.866, not at the side's -1.
    ASSERT_TRUE(engine::Physics::Raycast({-5, 1.5f, 0.0f}, {1, 0, 0}, hit));  // upper cap
    EXPECT_NEAR(hit.point.x, -std::sqrt(1.0f - 0.25f), 1e-4f);
    EXPECT_FALSE(engine::Physics::Raycast({-5, 2.1f, 0}, {1, 0, 0}));
}

// The field has 51 samples over 50 units, one per unit, and the object's y = 2 lifts it. Rays are
// aimed at points taken from GetWorldHeight, so the ray query and the height lookup must agree on
// the same surface.
TEST_F(RaycastTest, HeightFieldIsHitOnItsSurfaceFromAnyAngle) {
    engine::GameObject* ground = Make("Ground", {0, 2, 0});
    auto* terrain = ground->AddComponent<engine::TerrainCollider>();
    terrain->SetHeightField(engine::HeightField::FromFunction(
        {0, 0, 0}, {50, 50}, 51, 51,
        [](float x, float z) { return std::sin(x * 0.2f) + std::cos(z * 0.15f); }));
    const glm::vec3 camera(25, 30, -10);
    for (const glm::vec2 target : {glm::vec2(10, 10), glm::vec2(30.3f, 41.7f), glm::vec2(1, 2)}) {
        const glm::vec3 onGround(target.x, terrain->GetWorldHeight(target.x, target.y), target.y);
        RaycastHit hit;
        // The direction is the whole offset to the target, not a unit vector, so the query must
        // cope with directions of other lengths.
        ASSERT_TRUE(engine::Physics::Raycast(camera, onGround - camera, hit));
        EXPECT_NEAR(glm::length(hit.point - onGround), 0.0f, 0.05f);
        // Compares with the height under the hit itself, not under the target. That allows a
        // tighter tolerance than the distance between the two points.
        EXPECT_NEAR(hit.point.y, terrain->GetWorldHeight(hit.point.x, hit.point.z), 1e-3f);
        // The slopes are at most 0.2 along x and 0.15 along z, so the normal stays close to
        // upright.
        EXPECT_GT(hit.normal.y, 0.5f);
        EXPECT_EQ(hit.collider, terrain);
    }
    // Straight down from the sky, and nothing from below or off the field.
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({7, 100, 7}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, terrain->GetWorldHeight(7, 7), 1e-3f);
    // The ground is one-sided: a ray coming up from below passes through. The next ray falls at x
    // = -5, outside the field's 0 to 50.
    EXPECT_FALSE(engine::Physics::Raycast({7, -10, 7}, {0, 1, 0}));
    EXPECT_FALSE(engine::Physics::Raycast({-5, 100, 7}, {0, -1, 0}));
    EXPECT_FALSE(engine::Physics::Raycast({25, 30, -10}, {0, 1, 0}));  // the sky
}

TEST_F(RaycastTest, FlatGroundIsHitWhereverTheRayEntersItsTop) {
    // On flat ground the top of the field's box is the surface itself: every
    // ray from the camera must meet it, however the entry point rounds.
    engine::GameObject* ground = Make("Ground", {0, 0, 0});
    auto* terrain = ground->AddComponent<engine::TerrainCollider>();
    terrain->SetHeightField(engine::HeightField::FromFunction({-1, 0, -7}, {44, 41}, 89, 83,
                                                              [](float, float) { return 0.0f; }));
    int missed = 0;
    // Each pass shifts the camera and turns the ray a little, which varies the rounding of the
    // entry point. The rays land at about x = 11 to 36 and z = 16 to 19, well inside the field, so
    // a miss cannot be blamed on its edge.
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 camera(20.9559f + 0.013f * i, 18.2607f, 10.8586f + 0.007f * i);
        const glm::vec3 direction(-0.5f + 0.0025f * i, -0.9575f, 0.2736f);
        RaycastHit hit;
        // Misses are counted and checked once after the loop, which gives one total instead of up
        // to 400 messages.
        if (!engine::Physics::Raycast(camera, direction, hit)) {
            ++missed;
            continue;
        }
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(missed, 0);
    EXPECT_FALSE(engine::Physics::Raycast({7, 10, 7}, {0, -1, 0}, 5.0f)) << "beyond its reach";
}

// Both boxes lie on the ray, one with its collider disabled and the other with its whole object
// inactive. Seeing either would make the single check fail.
TEST_F(RaycastTest, SwitchedOffAndInactiveCollidersAreNotHit) {
    engine::GameObject* off = Box("Off", {0, 0, 5}, {2, 2, 2});
    off->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    engine::GameObject* hidden = Box("Hidden", {0, 0, 10}, {2, 2, 2});
    hidden->SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// The first sphere spans x = 0.4 to 1.6, overlapping A, which ends at 0.5, and B, which starts at
// 1.5. The second lies wholly inside C, and that counts as touching too. Results are compared as
// ordered lists, so A must come before B.
TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
    Sphere("A", {0, 0, 0}, 0.5f);
    Box("B", {2, 0, 0}, {1, 1, 1});
    Sphere("C", {5, 0, 0}, 0.5f, true);
    auto names = [](const std::vector<engine::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->GetGameObject().GetName());
        return out;
    };
    EXPECT_EQ(names(engine::Physics::OverlapSphere({1, 0, 0}, 0.6f)),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(engine::Physics::OverlapSphere({5, 0, 0}, 0.1f)),
              std::vector<std::string>{"C"});
    EXPECT_TRUE(engine::Physics::OverlapSphere({5, 0, 0}, 0.1f, LayerMask::ALL_LAYERS,
                                               QueryTriggerInteraction::Ignore)
                    .empty());
}

// Samples are 2 units apart, and x runs fastest: 0, 2, 4 at z = 20, then 2, 4, 6 at z = 22. The
// origin's y = 1 is added to each result, also to the minimum and maximum. At (11, 21) the four
// corners 0, 2, 2, 4 average 2, which gives 3.
TEST(HeightFieldTest, BilinearHeightsNormalsAndEdges) {
    // 3 x 2 samples over 4 x 2 units.
    const engine::HeightField field({10, 1, 20}, {4, 2}, 3, 2, {0, 2, 4, 2, 4, 6});
    EXPECT_FLOAT_EQ(field.GetHeight(10, 20), 1.0f);
    EXPECT_FLOAT_EQ(field.GetHeight(11, 20), 2.0f);
    EXPECT_FLOAT_EQ(field.GetHeight(11, 21), 3.0f);
    EXPECT_FLOAT_EQ(field.GetHeight(14, 22), 7.0f);
    EXPECT_FLOAT_EQ(field.GetHeight(100, 100), 7.0f);  // clamped to the edge
    EXPECT_FLOAT_EQ(field.GetMinHeight(), 1.0f);
    EXPECT_FLOAT_EQ(field.GetMaxHeight(), 7.0f);
    const glm::vec3 n = field.GetNormal(11, 21);
    EXPECT_NEAR(n.x, -1.0f / std::sqrt(3.0f), 1e-4f);  // slope 1 along x and along z
    EXPECT_NEAR(n.y, 1.0f / std::sqrt(3.0f), 1e-4f);
}

// Unusable sizes, resolutions or sample counts must still give a field that can be queried: height
// 0 and at least 2 samples along x, enough to form a cell.
TEST(HeightFieldTest, BrokenInputFallsBackToFlatGround) {
    struct Case {
        const char* name;
        glm::vec2 size;
        int resolutionX;
        int resolutionZ;
        std::vector<float> heights;
    };
    const Case cases[] = {{"too few samples", {10, 10}, 1, 5, {}},
                          {"wrong count", {10, 10}, 3, 3, {1, 2, 3}},
                          {"zero size", {0, 10}, 3, 3, {}},
                          {"nan size", {NAN, 10}, 3, 3, {}}};
    for (const Case& c : cases) {
        const engine::HeightField field({0, 0, 0}, c.size, c.resolutionX, c.resolutionZ, c.heights);
        EXPECT_FLOAT_EQ(field.GetHeight(0.5f, 0.5f), 0.0f) << c.name;
        EXPECT_GE(field.GetResolutionX(), 2) << c.name;
    }
    // Here the sizes are valid but two samples are not finite. The check asks just for a finite
    // result, not for a certain replacement height.
    const engine::HeightField holes({0, 0, 0}, {1, 1}, 2, 2, {1, NAN, 1, INFINITY});
    EXPECT_TRUE(std::isfinite(holes.GetHeight(0.5f, 0.5f)));
}

}  // namespace
