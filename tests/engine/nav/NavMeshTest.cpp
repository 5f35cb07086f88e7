/*
 * Builds navigation meshes from small hand-made sources and checks the answers they give: paths,
 * nearest points, ray casts, reachability and build errors. Every test starts from the same flat
 * fenced square, changes what it needs, builds, and then queries the mesh directly, without engine
 * frames or agents. Path tests walk the result in small steps and compare each point with the
 * plain shape of the obstacle, so they do not rely on the mesh's own idea of what is blocked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace {

using engine::NavBoxObstacle;
using engine::NavCylinderObstacle;
using engine::NavMesh;
using engine::NavMeshSource;

// A flat 20 x 20 m farm fenced one metre inside its ground.
NavMeshSource Farm() {
    NavMeshSource source;
    source.min = glm::vec2(-10.0f);
    source.max = glm::vec2(10.0f);
    source.boundary = {{-9, -9}, {9, -9}, {9, 9}, {-9, 9}};
    return source;
}

// A failed build is reported here with its message, but the null mesh is still returned, since a
// fatal assertion cannot be used in a function that returns a value. Callers assert the result
// before they query it.
std::shared_ptr<NavMesh> BuildOrFail(const NavMeshSource& source) {
    std::string error;
    auto mesh = NavMesh::Build(source, {}, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

// Points every 5 cm along the path's segments, corners included.
std::vector<glm::vec3> Walk(const engine::NavPath& path) {
    std::vector<glm::vec3> points;
    // A path with fewer than two corners gives no points, and a check over them would pass unseen,
    // so assert on the path first.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1];
        const glm::vec3 b = path.corners[i];
        // At least one step, or a segment shorter than 5 cm would divide by zero. Rounding down
        // widens the spacing a little: 0.12 m gives 2 steps of 6 cm.
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
        for (int s = 0; s <= steps; ++s)
            points.push_back(glm::mix(a, b, static_cast<float>(s) / steps));
    }
    return points;
}

// Footprint tests on x-z.
bool InsideBox(const NavBoxObstacle& box, const glm::vec3& p) {
    const float s = std::sin(glm::radians(box.yaw));
    const float c = std::cos(glm::radians(box.yaw));
    const float dx = p.x - box.center.x;
    const float dz = p.z - box.center.z;
    // Turns the offset back by the yaw into the box's own axes. At yaw 90, s = 1 and c = 0, so a
    // point 5 m along x has localZ = 5 and lies inside a box 12 m long in z.
    const float localX = dx * c - dz * s;
    const float localZ = dx * s + dz * c;
    return std::abs(localX) < box.size.x / 2 && std::abs(localZ) < box.size.z / 2;
}
bool InsideCylinder(const NavCylinderObstacle& cylinder, const glm::vec3& p) {
    return glm::length(glm::vec2(p.x - cylinder.base.x, p.z - cylinder.base.z)) < cylinder.radius;
}

struct DetourCase {
    const char* name;
    std::vector<NavBoxObstacle> boxes;
    std::vector<NavCylinderObstacle> cylinders;
    glm::vec3 start;
    glm::vec3 end;
};

TEST(NavMeshTest, PathsGoAroundObstaclesWithoutEnteringThem) {
    // Each obstacle sits on the straight line from start to end. At 45 degrees the 10 m wall runs
    // from about (-3.5, -3.5) to (3.5, 3.5) in x and z, right across the walk from (-5, 5) to (5,
    // -5).
    const DetourCase cases[] = {
        {"box across the way", {{{0, 0.5f, 0}, {4, 1, 4}, 0}}, {}, {-6, 0, 0}, {6, 0, 0}},
        // Long along its own z; turned 90 degrees it lies along x and blocks a walk along z.
        {"turned wall", {{{0, 0.5f, 0}, {1, 1, 12}, 90}}, {}, {0, 0, -6}, {0, 0, 6}},
        {"turned 45 degrees", {{{0, 0.5f, 0}, {1, 1, 10}, 45}}, {}, {-5, 0, 5}, {5, 0, -5}},
        {"cylinder", {}, {{{0, 0, 0}, 2.5f, 2}}, {-6, 0, 0}, {6, 0, 0}},
    };
    for (const DetourCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshSource source = Farm();
        source.boxes = c.boxes;
        source.cylinders = c.cylinders;
        auto mesh = BuildOrFail(source);
        ASSERT_TRUE(mesh);
        const engine::NavPath path = mesh->FindPath(c.start, c.end);
        ASSERT_GE(path.corners.size(), 3u);
        EXPECT_TRUE(path.complete);
        EXPECT_GT(path.Length(), glm::distance(c.start, c.end) + 0.5f);
        EXPECT_NEAR(glm::distance(path.corners.front(), c.start), 0.0f, 0.1f);
        EXPECT_NEAR(glm::distance(path.corners.back(), c.end), 0.0f, 0.1f);
        for (const glm::vec3& p : Walk(path)) {
            for (const auto& box : c.boxes) ASSERT_FALSE(InsideBox(box, p)) << p.x << ", " << p.z;
            for (const auto& cylinder : c.cylinders)
                ASSERT_FALSE(InsideCylinder(cylinder, p)) << p.x << ", " << p.z;
        }
    }
}

TEST(NavMeshTest, AWallAcrossTheFenceSplitsTheMesh) {
    NavMeshSource source = Farm();
    // Thinner than a cell: it must still cut the mesh in two.
    source.boxes = {{{0, 0.5f, 0}, {0.1f, 1, 30}, 0}};
    auto mesh = BuildOrFail(source);
    ASSERT_TRUE(mesh);
    EXPECT_GE(mesh->GetRegionCount(), 2);

    EXPECT_FALSE(mesh->IsPathPossible({-5, 0, 0}, {5, 0, 0}));
    EXPECT_TRUE(mesh->IsPathPossible({-5, 0, -5}, {-5, 0, 5}));
    EXPECT_TRUE(mesh->IsPathPossible({5, 0, -5}, {5, 0, 5}));
    // Off the mesh the nearest mesh point counts: beyond the fence on the left is the left side.
    EXPECT_TRUE(mesh->IsPathPossible({-20, 0, 0}, {-5, 0, 0}));

    // The path goes as near as it can: up to the wall on the start's side.
    const engine::NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_FALSE(path.complete);
    EXPECT_LT(path.corners.back().x, 0.0f);
    // The wall's face is at -0.05, and the mesh ends an agent radius before it.
    EXPECT_GT(path.corners.back().x, -1.0f);
}

TEST(NavMeshTest, PointsOffTheMeshAreClampedToItsNearestPoint) {
    auto mesh = BuildOrFail(Farm());
    ASSERT_TRUE(mesh);
    const float radius = mesh->GetSettings().agentRadius;

    const auto inside = mesh->SamplePosition({2, 0.3f, 3});
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside->x, 2.0f, 1e-3f);
    EXPECT_NEAR(inside->z, 3.0f, 1e-3f);
    EXPECT_NEAR(inside->y, 0.0f, 0.15f);

    const auto clamped = mesh->SamplePosition({15, 0, 2});
    ASSERT_TRUE(clamped);
    EXPECT_NEAR(clamped->x, 9.0f - radius, 0.25f);
    EXPECT_NEAR(clamped->z, 2.0f, 0.25f);
    // The nearest mesh point is more than 6 m away, past the limit of 1 m given here.
    EXPECT_FALSE(mesh->SamplePosition({15, 0, 2}, 1.0f));
    EXPECT_FALSE(mesh->SamplePosition({NAN, 0, 0}));

    const engine::NavPath path = mesh->FindPath({0, 0, 0}, {30, 0, 0});
    ASSERT_FALSE(path.IsEmpty());
    // An end off the mesh is first clamped, so the path counts as complete although it never
    // reaches x = 30.
    EXPECT_TRUE(path.complete);
    EXPECT_NEAR(path.corners.back().x, clamped->x, 0.25f);
}

TEST(NavMeshTest, AConcaveFenceKeepsPathsInside) {
    NavMeshSource source = Farm();
    // An L: the square's top-right quarter is outside.
    source.boundary = {{-9, -9}, {9, -9}, {9, 0}, {0, 0}, {0, 9}, {-9, 9}};
    auto mesh = BuildOrFail(source);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->SamplePosition({5, 0, 5}, 1.0f));
    // The straight line between these points crosses (0.5, 0.5), inside the missing quarter, so
    // the path has to bend round the inner corner at the origin.
    const engine::NavPath path = mesh->FindPath({6, 0, -5}, {-5, 0, 6});
    ASSERT_TRUE(path.complete);
    for (const glm::vec3& p : Walk(path))
        ASSERT_FALSE(p.x > 0.0f && p.z > 0.0f) << p.x << ", " << p.z;
}

TEST(NavMeshTest, HeightsFollowTheGroundAndSteepGroundIsNotWalkable) {
    NavMeshSource source = Farm();
    source.sampleCellSize = 0.5f;
    // Gentle slope on the left; a cliff of about 63 degrees on the right.
    source.height = [](float x, float) { return x < 0.0f ? 0.2f * x : 2.0f * x; };
    auto mesh = BuildOrFail(source);
    ASSERT_TRUE(mesh);
    const auto onSlope = mesh->SamplePosition({-5, -1, 0}, 0.5f);
    ASSERT_TRUE(onSlope);
    EXPECT_NEAR(onSlope->y, -1.0f, 0.2f);
    EXPECT_FLOAT_EQ(mesh->GetGroundHeight(-5, 0), -1.0f);
    // The ground at x = 5 is at height 10, so the query lies on the surface and fails for the
    // slope alone, not for its height.
    EXPECT_FALSE(mesh->SamplePosition({5, 10, 0}, 1.0f));
}

TEST(NavMeshTest, BrokenGroundSamplesLeaveTheRestWalkable) {
    NavMeshSource source = Farm();
    source.height = [](float x, float) { return x > 3.0f ? NAN : 0.0f; };
    auto mesh = BuildOrFail(source);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->SamplePosition({-5, 0, 0}, 0.5f));
    EXPECT_FALSE(mesh->SamplePosition({6, 0, 0}, 1.0f));
}

TEST(NavMeshTest, BuildReportsSourcesItCannotUse) {
    struct Case {
        const char* name;
        std::function<void(NavMeshSource&)> change;
    };
    // Each case spoils a fresh Farm in one way. The fence at 50 to 60 m lies past the ground's
    // edge at 10, and a slope of 3 is about 72 degrees.
    const Case cases[] = {
        {"empty rectangle", [](NavMeshSource& s) { s.max = s.min; }},
        {"two-point fence",
         [](NavMeshSource& s) {
             s.boundary = {{0, 0}, {1, 1}};
         }},
        {"fence outside the ground",
         [](NavMeshSource& s) {
             s.boundary = {{50, 50}, {60, 50}, {60, 60}};
         }},
        {"everything too steep",
         [](NavMeshSource& s) { s.height = [](float x, float) { return 3.0f * x; }; }},
        {"no valid samples", [](NavMeshSource& s) { s.height = [](float, float) { return NAN; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshSource source = Farm();
        c.change(source);
        std::string error;
        EXPECT_FALSE(NavMesh::Build(source, {}, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(NavMeshTest, RaycastStopsAtTheMeshBorder) {
    NavMeshSource source = Farm();
    source.boxes = {{{0, 0.5f, 0}, {2, 1, 2}, 0}};
    auto mesh = BuildOrFail(source);
    ASSERT_TRUE(mesh);
    const auto hit = mesh->Raycast({-6, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->x, -1.0f);
    EXPECT_GT(hit->x, -2.0f);
    // At z = 4 the ray passes the box, which ends at z = 1; a ray that meets no border gives no
    // value.
    EXPECT_FALSE(mesh->Raycast({-6, 0, 4}, {6, 0, 4}));
}

TEST(NavMeshTest, CurrentMeshIsSharedUntilReplaced) {
    auto mesh = BuildOrFail(Farm());
    NavMesh::SetCurrent(mesh);
    EXPECT_EQ(NavMesh::Current(), mesh.get());
    // Clears the static pointer so this mesh does not stay current for later tests.
    NavMesh::SetCurrent(nullptr);
    EXPECT_EQ(NavMesh::Current(), nullptr);
}

}  // namespace
