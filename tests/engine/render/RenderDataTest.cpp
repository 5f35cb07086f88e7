/*
 * Checks the data that drawing relies on without drawing anything: materials, named meshes, world
 * bounds, a billboard and an outline's switch, followed by scalar and plane maths. The fixture
 * tests attach components to game objects and read the results back, while the last two call the
 * maths directly and need no engine. The mesh library is static and refuses a name it already
 * holds, so the fixture resets it after each test to let later ones register afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Material;
using engine::Mathf;
using engine::MeshLibrary;
using engine::MeshRenderer;

class RenderDataTest : public testing_support::EngineFixture {
  protected:
    void TearDown() override {
        MeshLibrary::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(RenderDataTest, RenderersShareMaterialsUntilTheyColourTheirOwn) {
    auto white = std::make_shared<Material>("Wool", glm::vec4(1, 1, 1, 1));
    engine::GameObject* sheep = engine::CreateGameObject("Sheep");
    auto* renderer = sheep->AddComponent<MeshRenderer>("wool");
    renderer->SetSharedMaterials({white});
    engine::GameObject* other = engine::CreateGameObject("Sheep (1)");
    auto* otherRenderer = other->AddComponent<MeshRenderer>("wool");
    otherRenderer->SetSharedMaterial(white);

    // GetMaterial gives this renderer a private copy and returns the same one on later calls,
    // otherwise the colour read at the end would be lost. GetSharedMaterial, used for the other
    // renderer, still yields the common object.
    renderer->GetMaterial().SetColor({0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(white->GetColor(), glm::vec4(1, 1, 1, 1)) << "the shared material is untouched";
    EXPECT_EQ(renderer->GetMaterial().GetName(), "Wool");
    EXPECT_EQ(otherRenderer->GetSharedMaterial(), white);

    // A clone of a renderer with its own colours gets its own copies too.
    engine::GameObject* clone = engine::Instantiate(*sheep);
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer->GetMeshName(), "wool");
    // If the clone pointed at the original's private copy, painting it red would turn the original
    // red too.
    cloneRenderer->GetMaterial().SetColor({1, 0, 0, 1});
    EXPECT_EQ(renderer->GetMaterial().GetColor(), glm::vec4(0.1f, 0.1f, 0.1f, 1));
}

TEST_F(RenderDataTest, RenderersFindTheirMeshInTheLibraryByName) {
    // Centre and full size, so the box stands on the ground and spans y = 0 to y = 2.
    const engine::Bounds tall({0, 1, 0}, {0.5f, 2, 0.5f});
    const auto pillar = [] {
        engine::MeshBuilder b;
        return b.Box({0, 1, 0}, {0.5f, 2, 0.5f}).Take();
    };
    EXPECT_TRUE(MeshLibrary::Register("pillar", {.build = pillar, .localBounds = tall}));
    // The first registration stands: a second one cannot swap the mesh.
    EXPECT_FALSE(MeshLibrary::Register("pillar", {.build = pillar}));
    // An entry without a build function is refused, as it could not supply a mesh.
    EXPECT_FALSE(MeshLibrary::Register("empty", {}));

    engine::GameObject* object = engine::CreateGameObject("Pillar");
    auto* renderer = object->AddComponent<MeshRenderer>("pillar");
    EXPECT_EQ(renderer->GetLocalBounds().GetSize(), tall.GetSize());
    EXPECT_EQ(renderer->GetMeshEntry().build().vertices.size(), 36u);  // six faces of two triangles

    // An unknown name stands in as the cube, the engine's own primitive.
    renderer->SetMeshName("unicorn");
    EXPECT_FALSE(MeshLibrary::Contains("unicorn"));
    // Comparing addresses shows that the fallback is the library's own cube entry, not a copy. The
    // unknown name is not registered along the way, which the check above makes sure of.
    EXPECT_EQ(&renderer->GetMeshEntry(), MeshLibrary::Find(MeshLibrary::CUBE));
    EXPECT_EQ(renderer->GetLocalBounds().GetSize(), glm::vec3(1.0f));

    for (const char* builtIn :
         {MeshLibrary::CUBE, MeshLibrary::SPHERE, MeshLibrary::QUAD, MeshLibrary::BILLBOARD}) {
        // This must end the test on failure, because the next line dereferences what Find returns.
        ASSERT_TRUE(MeshLibrary::Contains(builtIn)) << builtIn;
        EXPECT_FALSE(MeshLibrary::Find(builtIn)->build().vertices.empty()) << builtIn;
    }
    // Tear-down resets the library once more, so two resets in a row have to work.
    MeshLibrary::ResetForTests();
    EXPECT_FALSE(MeshLibrary::Contains("pillar"));
}

TEST_F(RenderDataTest, WorldBoundsFollowTheTransform) {
    engine::GameObject* post = engine::CreateGameObject("Shear2");
    auto* renderer = post->AddComponent<MeshRenderer>(MeshLibrary::CUBE);
    post->GetTransform().SetPosition({5, 0, -2});
    post->GetTransform().SetLocalScale({2, 1, 1});
    post->GetTransform().SetEulerAngles({0, 90, 0});
    // The cube's half size is 0.5 on each axis. Scaling doubles it to 1 along local x, and the
    // quarter turn then swings that axis onto world z, so the scale has to be applied before the
    // rotation.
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
    // The billboard turns while frames run, so its direction can be read only afterwards.
    RunFrames(2);
    const glm::vec3 forward = icon->GetTransform().GetForward();
    const glm::vec3 cameraForward = cameraObject->GetTransform().GetForward();
    // A dot product of 1 between unit vectors means the same direction: the icon looks the way the
    // camera looks, not back at it. Roll is not covered by this check.
    EXPECT_NEAR(glm::dot(forward, cameraForward), 1.0f, 1e-5f);
}

TEST_F(RenderDataTest, OutlineIsSwitchedWithItsEnabledFlag) {
    engine::GameObject* cow = engine::CreateGameObject("Cow");
    auto* outline = cow->AddComponent<engine::Outline>();
    // The flag is cleared before copying, so the copy shows whether Instantiate carries it over.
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
    // DeltaAngle is the shortest signed turn: 10 - 350 = -340, plus 360 gives 20, and an exact
    // half turn comes out as +180. LerpAngle adds that turn to the start without wrapping, 350 +
    // 20 = 370, whereas MoveTowardsAngle returns the target itself on arrival, 10. Equal ends give
    // InverseLerp no range to divide by, so it answers 0.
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
    // SmoothDamp keeps its speed in this variable from call to call. A new run has to start from
    // zero, or it would inherit the speed left by the jump above.
    velocity = 0.0f;
    // Sixty steps make one second, a little over three smooth times of 0.3 s, after which more
    // than nine tenths of the gap must be closed.
    for (int i = 0; i < 60; ++i)
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_GT(position, 9.0f);
    EXPECT_LE(position, 10.0f);

    // The distance is 5, so a step of 1 covers a fifth of the vector. A step of 5 just reaches the
    // target and must return it exactly.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), glm::vec3(0.6f, 0.8f, 0));
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 5.0f), glm::vec3(3, 4, 0));
}

TEST(PlaneTest, RaycastFindsTheGroundAndRefusesParallelOrAwayRays) {
    // Built from a normal and a point on the plane, so the ground lies at y = 2 and a point at y =
    // 3 is 1 above it.
    const engine::Plane ground(glm::vec3(0, 1, 0), glm::vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 3, 1}), 1.0f);
    float enter = 0.0f;
    // The direction has length 2, yet the result is 10 - 2 = 8 world units. Without normalising it
    // would be 4.
    EXPECT_TRUE(ground.Raycast(engine::Ray({0, 10, 0}, {0, -2, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    // When there is no hit, `enter` tells the reasons apart: 0 for a parallel ray, negative when
    // the plane lies behind the origin.
    EXPECT_FALSE(ground.Raycast(engine::Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(engine::Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_LT(enter, 0.0f);
}

}  // namespace
