/*
 * Checks camera geometry against numbers worked out by hand: projection between world, viewport
 * and screen, rays, pixel rects, frustum planes, box culling, and the list behind Camera::Main.
 * The tests place cameras through MakeCamera and mostly compare results within a tolerance.
 * Expected pixels assume that a reset screen is 1280 by 720, so a test that changes the resolution
 * relies on the fixture to undo it. The camera list is shared state as well, and the last test
 * depends on the order in which cameras are enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GeometryUtility;
using engine::Screen;

constexpr float EPS = 1e-3f;

// Compares each axis on its own, so a failure shows which one is off. The tolerance is absolute,
// in the units of the values compared: pixels for screen points, world units for positions.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Takes away the part of the origin-to-point vector that runs along the ray and measures the rest.
// This needs a unit direction, and a point behind the origin still gives a small distance, so the
// round-trip test checks length and direction separately.
float DistanceToRay(const engine::Ray& ray, const glm::vec3& point) {
    const glm::vec3 toPoint = point - ray.origin;
    return glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
}

class CameraTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }

    // Angles are in degrees: x pitches, with 90 looking straight down, and y yaws. The default tag
    // makes the camera a candidate for Camera::Main; pass another one to keep it out. The game
    // object keeps the component, so callers must not delete the result.
    static Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler,
                              const std::string& tag = Camera::MAIN_CAMERA_TAG) {
        engine::GameObject* object = engine::CreateGameObject("Camera");
        object->SetTag(tag);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsFollowTheLeftHandedViewFromTheBottomLeft) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The field of view is vertical. At 90 degrees the half height equals the distance, since tan
    // 45 is 1: at z = 10 the view reaches 10 up and 10 * aspect, about 17.8, sideways. A point at
    // y = 5 is thus halfway from the centre to the top, 360 + 180 = 540.
    camera->SetFieldOfView(90.0f);
    const float aspect = 1280.0f / 720.0f;
    EXPECT_NEAR(camera->GetAspect(), aspect, 1e-6f);

    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 10}, {640, 360, 10}},             // straight ahead: the centre
        {{10 * aspect, 0, 10}, {1280, 360, 10}},  // +X is to the right
        {{-10 * aspect, -10, 10}, {0, 0, 10}},    // bottom-left corner
        {{0, 5, 10}, {640, 540, 10}},             // +Y is up
        {{0, 0, -4}, {640, 360, -4}},             // behind: negative distance
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, EPS, "world to screen");
        // Only x and y are divided by the screen size. The third component stays a distance in
        // world units in both spaces.
        ExpectNear(camera->WorldToViewportPoint(c.world),
                   {c.screen.x / 1280.0f, c.screen.y / 720.0f, c.screen.z}, 1e-5f,
                   "world to viewport");
    }

    // A quarter turn of yaw looks along +X; +Z is then to the left.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {640, 360, 10}, EPS, "yawed centre");
    EXPECT_LT(camera->WorldToScreenPoint({10, 0, 3}).x, 640.0f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTripAndRaysHitThePoint) {
    // The level camera's usual pose: above and behind, looking down.
    Camera* camera = MakeCamera({3, 4.63f, -13}, {20, 10, 0});
    camera->SetFieldOfView(45.0f);
    // The points need not be on screen. The last one is about 4.8 deep and 4.4 to the right, where
    // the half width is only about 3.6, so the conversions must not clamp to the edges.
    const glm::vec3 points[] = {
        {3, 0, 0}, {-4, 0, 6}, {12, 0.5f, 20}, {3, 4.63f, 30}, {-20, -2, 60}, {8, 1, -10},
    };
    for (const glm::vec3& world : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // A point at or behind the near plane would spoil the ray checks below, because the ray
        // starts on that plane and could not have the point ahead of it.
        ASSERT_GT(screen.z, camera->GetNearClipPlane());
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, "screen round trip");
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-3f,
                   "viewport round trip");
        // The screen position serves as an arbitrary viewport value here. Both mappings only scale
        // and shift x and y, so even numbers far outside 0 to 1 must survive the way there and
        // back.
        ExpectNear(camera->ScreenToViewportPoint(camera->ViewportToScreenPoint(screen)), screen,
                   1e-4f, "viewport and screen are inverse");

        // Dropping the depth loses how far away the point is, so the ray can only be expected to
        // pass through it.
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_LT(DistanceToRay(ray, world), 2e-3f);
        EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f) << "point is ahead";
        // The ray starts on the near plane.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->GetNearClipPlane(), 1e-4f);
    }
}

TEST_F(CameraTest, ViewportRectPlacesAHalfScreenCamera) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The rect holds x, y, width and height as fractions of the screen. The right half becomes 640
    // pixels starting at 640, and the aspect follows the rect, 640 / 720, not the whole screen.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    const engine::Rect pixels = camera->GetPixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 640.0f);
    EXPECT_FLOAT_EQ(pixels.width, 640.0f);
    EXPECT_FLOAT_EQ(pixels.height, 720.0f);
    EXPECT_NEAR(camera->GetAspect(), 640.0f / 720.0f, 1e-6f);

    // Screen points still count from the corner of the whole screen: 640 + 640 / 2 = 960. Viewport
    // points count from the corner of the rect, so the same place is 0.5 there.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {960, 360, 5}, EPS, "centre of the rect");
    ExpectNear(camera->ScreenToViewportPoint({960, 360, 5}), {0.5f, 0.5f, 5}, 1e-6f,
               "viewport is relative to the rect");
    ExpectNear(camera->ScreenToViewportPoint({640, 0, 0}), {0, 0, 0}, 1e-6f, "rect corner");
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(960, 360));
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "centre ray");

    // A rect that sticks out of the screen is clipped; the screen size drives it.
    camera->SetRect({0.75f, 0.5f, 0.5f, 1.0f});
    Screen::SetResolution(800, 600);
    // Horizontally 0.75 + 0.5 is cut off at 1, which leaves 0.25 * 800 = 200 pixels. Vertically
    // 0.5 + 1 is cut the same way and leaves 0.5 * 600 = 300.
    const engine::Rect clipped = camera->GetPixelRect();
    EXPECT_FLOAT_EQ(clipped.x, 600.0f);
    EXPECT_FLOAT_EQ(clipped.y, 300.0f);
    EXPECT_FLOAT_EQ(clipped.width, 200.0f);
    EXPECT_FLOAT_EQ(clipped.height, 300.0f);
    // A zero-size rect does not divide by zero.
    camera->SetRect({1.0f, 0.0f, 0.0f, 1.0f});
    // Only finite x and y are required here, no particular position, as a rect without width has
    // no centre worth checking.
    const glm::vec3 degenerate = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_TRUE(std::isfinite(degenerate.x) && std::isfinite(degenerate.y));
}

TEST_F(CameraTest, OrthographicTopDownCameraMapsTheGround) {
    // Pitched down by 90 degrees at height 10, the camera measures depth along -Y. The depth is
    // therefore 10 minus the world height: 10 on the ground and 6 for the point at y = 4.
    Camera* camera = MakeCamera({2, 10, 3}, {90, 0, 0});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetRect({0, 0, 0.5f, 1.0f});  // 640 x 720 pixels
    // The orthographic size is half the visible height, so the view reaches from z = 3 up to z =
    // 8. The half width is that size times the aspect of the rect, about 4.44.
    const float halfWidth = 5.0f * 640.0f / 720.0f;

    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {{2, 0, 3}, {0.5f, 0.5f, 10}},
        {{2 + halfWidth, 0, 3}, {1.0f, 0.5f, 10}},  // +X right
        {{2, 0, 8}, {0.5f, 1.0f, 10}},              // +Z up on the screen
        {{2 - halfWidth, 4, -2}, {0.0f, 0.0f, 6}},  // height changes only z
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, 1e-4f, "ortho viewport");
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, 2e-3f, "ortho inverse");
        // Orthographic rays share a direction and differ in their origin, so the distance check
        // below is what shows that the origin moved with the viewport point.
        const engine::Ray ray = camera->ViewportPointToRay(c.viewport);
        ExpectNear(ray.direction, {0, -1, 0}, 1e-5f, "ortho rays are parallel");
        EXPECT_LT(DistanceToRay(ray, c.world), 2e-3f);
    }
}

TEST_F(CameraTest, FrustumPlanesComeInOrderWithInwardNormals) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(100.0f);
    const engine::FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);

    // Left, right, bottom, top, near, far: the dominant axis of each inward normal.
    const glm::vec3 inward[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(glm::length(planes[i].normal), 1.0f, 1e-5f) << i;
        // Side normals lean towards the view direction. With a half angle of 30 degrees, bottom
        // and top give cos 30, about 0.87, and left and right about 0.70. The limit of 0.4 allows
        // for that lean but rejects a flipped normal.
        EXPECT_GT(glm::dot(planes[i].normal, inward[i]), 0.4f) << "plane " << i;
    }
    // Distances are signed and positive on the inner side. The camera's own position is 0.5 short
    // of the near plane, hence negative, and 100 inside the far one.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 0}), -0.5f, 1e-4f) << "near at 0.5";
    EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 0}), 100.0f, 1e-2f) << "far at 100";

    const glm::vec3 inside(1, -1, 20);
    for (int i = 0; i < 6; ++i) EXPECT_GT(planes[i].GetDistanceToPoint(inside), 0.0f) << i;

    // Just past each side, exactly that plane fails.
    const float halfHeight = 20.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * camera->GetAspect();
    const glm::vec3 outside[6] = {{-halfWidth - 0.1f, 0, 20},
                                  {halfWidth + 0.1f, 0, 20},
                                  {0, -halfHeight - 0.1f, 20},
                                  {0, halfHeight + 0.1f, 20},
                                  {0, 0, 0.4f},
                                  {0, 0, 100.5f}};
    // The comparison works both ways: the plane with the matching index must report a negative
    // distance, and the other five must not.
    for (int side = 0; side < 6; ++side)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(planes[i].GetDistanceToPoint(outside[side]) < 0.0f, i == side)
                << "point " << side << " plane " << i;

    // A moved camera: the planes move with it.
    camera->GetTransform().SetPosition({0, 5, -13});
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    const engine::FrustumPlanes moved = GeometryUtility::CalculateFrustumPlanes(*camera);
    for (const engine::Plane& plane : moved)
        EXPECT_GT(plane.GetDistanceToPoint({20, 5, -13}), 0.0f);
    // Turned towards +X from x = 0, the camera has this point 20 units behind it, so the near
    // plane at index 4 rejects it.
    EXPECT_LT(moved[4].GetDistanceToPoint({-20, 5, -13}), 0.0f);
}

TEST_F(CameraTest, AabbTestKeepsBoxesInsideOrCrossingTheView) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The clip distances keep their defaults, and the last two cases depend on that: the far plane
    // must cut the box spanning z = 995 to 1005 and fall short of the one that begins at 1995.
    const engine::FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    struct Case {
        glm::vec3 center;
        glm::vec3 size;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true},        // inside
        {{0, 0, -10}, {1, 1, 1}, false},      // behind
        {{0, 0, 0}, {2, 2, 2}, true},         // crosses the near plane
        {{100, 0, 10}, {1, 1, 1}, false},     // far to the right
        {{0, 0, 2000}, {10, 10, 10}, false},  // beyond the far plane
        {{0, 0, 1000}, {10, 10, 10}, true},   // crossing the far plane
    };
    // Bounds takes a full size, not a half size. The box of size 2 around the camera thus reaches
    // z = 1, far enough to cross the near plane although its centre lies outside.
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, engine::Bounds(c.center, c.size)),
                  c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z;
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* minimap = MakeCamera({0, 20, 0}, {90, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 5, -10}, {0, 0, 0});
    Camera* second = MakeCamera({0, 5, -10}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCameras().size(), 3u);

    // The list is kept in order of enabling. It starts as minimap, first, second; disabling
    // removes `first` and enabling appends it, giving minimap, second, first. That is why `second`
    // stays the main camera.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "re-enabled cameras go to the back";

    // Deactivating the object takes its camera off the list just as disabling the component does,
    // which leaves the minimap and `first`.
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);

    // The list is checked only after a frame has run, which gives the destruction time to take
    // effect. Do not use `first` from here on.
    engine::Destroy(&first->GetGameObject());
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::Main(), nullptr);
    // An assertion that ends the test, because the next line indexes the list.
    ASSERT_EQ(Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Camera::AllCameras()[0], minimap);

    // A copy made by Instantiate registers itself, keeping the settings.
    minimap->SetOrthographic(true);
    minimap->SetCullingMask(1u << 3);
    engine::GameObject* copy = engine::Instantiate(minimap->GetGameObject());
    auto* copied = copy->GetComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsOrthographic());
    EXPECT_TRUE(copied->DrawsLayer(3));
    EXPECT_FALSE(copied->DrawsLayer(0));
    // Layer 40 is past the end of a 32-bit mask. Shifting a 32-bit value that far is undefined in
    // C++, so the answer has to be a plain false.
    EXPECT_FALSE(copied->DrawsLayer(40));
    // These two are the minimap and its copy; `second` is still inactive and does not count.
    EXPECT_EQ(Camera::AllCameras().size(), 2u);

    // The list is static, so a reset that left entries behind would hand this test's cameras to
    // the next one.
    engine::Engine::Reset();
    EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
