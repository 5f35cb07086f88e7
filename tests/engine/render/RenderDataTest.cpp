#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Material;
using engine::Mathf;
using engine::MeshKind;
using engine::MeshRenderer;

class RenderDataTest : public testing_support::EngineFixture {};

TEST_F(RenderDataTest, RenderersShareMaterialsUntilTheyColourTheirOwn) {
    auto white = std::make_shared<Material>("Wool", glm::vec4(1, 1, 1, 1));
    engine::GameObject* sheep = engine::CreateGameObject("Sheep");
    auto* renderer = sheep->AddComponent<MeshRenderer>(MeshKind::Sheep);
    renderer->SetSharedMaterials({white});
    engine::GameObject* other = engine::CreateGameObject("Sheep (1)");
    auto* otherRenderer = other->AddComponent<MeshRenderer>(MeshKind::Sheep);
    otherRenderer->SetSharedMaterial(white);

    renderer->GetMaterial().SetColor({0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(white->GetColor(), glm::vec4(1, 1, 1, 1)) << "the shared material is untouched";
    EXPECT_EQ(renderer->GetMaterial().GetName(), "Wool");
    EXPECT_EQ(otherRenderer->GetSharedMaterial(), white);

    // A clone of a renderer with its own colours gets its own copies too.
    engine::GameObject* clone = engine::Instantiate(*sheep);
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer->GetMeshKind(), MeshKind::Sheep);
    cloneRenderer->GetMaterial().SetColor({1, 0, 0, 1});
    EXPECT_EQ(renderer->GetMaterial().GetColor(), glm::vec4(0.1f, 0.1f, 0.1f, 1));
}

TEST_F(RenderDataTest, MeshKindsRoundTripTheirContentNames) {
    for (int i = 0; i <= static_cast<int>(MeshKind::Billboard); ++i) {
        const auto kind = static_cast<MeshKind>(i);
        const auto name = engine::MeshKindName(kind);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(engine::MeshKindFromName(name), kind) << name;
    }
    EXPECT_EQ(engine::MeshKindFromName("blackSheep"), MeshKind::BlackSheep);
    EXPECT_FALSE(engine::MeshKindFromName("unicorn").has_value());
}

TEST_F(RenderDataTest, WorldBoundsFollowTheTransform) {
    engine::GameObject* post = engine::CreateGameObject("Shear2");
    auto* renderer = post->AddComponent<MeshRenderer>(MeshKind::Cube);
    post->GetTransform().SetPosition({5, 0, -2});
    post->GetTransform().SetLocalScale({2, 1, 1});
    post->GetTransform().SetEulerAngles({0, 90, 0});
    const engine::Bounds bounds = renderer->GetBounds();
    EXPECT_NEAR(bounds.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f) << "scaled x now lies along z";
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-5f);
}

TEST_F(RenderDataTest, BillboardTurnsWithTheMainCamera) {
    engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform().SetEulerAngles({30, 45, 0});
    engine::GameObject* icon = engine::CreateGameObject("Mood");
    icon->AddComponent<engine::Billboard>();
    RunFrames(2);
    const glm::vec3 forward = icon->GetTransform().GetForward();
    const glm::vec3 cameraForward = cameraObject->GetTransform().GetForward();
    EXPECT_NEAR(glm::dot(forward, cameraForward), 1.0f, 1e-5f);
}

TEST_F(RenderDataTest, OutlineIsSwitchedWithItsEnabledFlag) {
    engine::GameObject* cow = engine::CreateGameObject("Cow");
    auto* outline = cow->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    engine::GameObject* copy = engine::Instantiate(*cow);
    EXPECT_FALSE(copy->GetComponent<engine::Outline>()->IsEnabled());
}

TEST(MathfTest, ScalarHelpersKeepTheUsualSemantics) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"MoveTowards stops on target", Mathf::MoveTowards(1.0f, 1.5f, 1.0f), 1.5f},
        {"MoveTowards steps", Mathf::MoveTowards(1.0f, 5.0f, 1.0f), 2.0f},
        {"MoveTowards downwards", Mathf::MoveTowards(1.0f, -5.0f, 0.5f), 0.5f},
        {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
        {"LerpUnclamped", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
        {"InverseLerp", Mathf::InverseLerp(25.0f, 65.0f, 45.0f), 0.5f},
        {"InverseLerp of equal ends", Mathf::InverseLerp(3.0f, 3.0f, 9.0f), 0.0f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle 180", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"MoveTowardsAngle short way", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle lands", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
        {"LerpAngle unwrapped", Mathf::LerpAngle(350.0f, 10.0f, 1.0f), 370.0f},
        {"Sign of zero", Mathf::Sign(0.0f), 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;

    float velocity = 0.0f;
    // SmoothDamp never overshoots, even over a step far longer than its smooth time.
    const float jump = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.01f, 1.0f);
    EXPECT_LE(jump, 1.0f);
    EXPECT_GT(jump, 0.999f);
    // It closes most of the gap in about its smooth time.
    float position = 0.0f;
    velocity = 0.0f;
    for (int i = 0; i < 60; ++i)
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_GT(position, 9.0f);
    EXPECT_LE(position, 10.0f);

    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), glm::vec3(0.6f, 0.8f, 0));
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 5.0f), glm::vec3(3, 4, 0));
}

TEST(PlaneTest, RaycastFindsTheGroundAndRefusesParallelOrAwayRays) {
    const engine::Plane ground(glm::vec3(0, 1, 0), glm::vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 3, 1}), 1.0f);
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(engine::Ray({0, 10, 0}, {0, -2, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(ground.Raycast(engine::Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(engine::Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_LT(enter, 0.0f);
}

}  // namespace
