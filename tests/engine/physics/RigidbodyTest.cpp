/*
 * Checks how bodies move under gravity, forces, drag, friction and constraints, and how they come
 * to rest on terrain and boxes. Each test builds its bodies with the fixture's helpers, steps the
 * engine and compares position, velocity or logged contacts with values worked out by hand. The
 * numbers assume a fixed step of 0.02 s. Later tests cover kinematic bodies, installing the
 * physics step more than once, and settings out of range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/HeightField.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;
using engine::ForceMode;
using engine::RigidbodyConstraints;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, DroppedBodyComesToRestOnHillyTerrainWithOneContact) {
    auto field = engine::HeightField::FromFunction(
        {-10.0f, 0.0f, -10.0f}, {20.0f, 20.0f}, 41, 41,
        [](float x, float z) { return 0.5f * std::sin(x * 0.3f) + 0.2f * z * 0.1f; });
    engine::GameObject* ground = Make("Ground", {0.0f, 1.0f, 0.0f});
    auto* terrain = ground->AddComponent<engine::TerrainCollider>();
    terrain->SetHeightField(field);

    engine::GameObject* ball = Sphere("Ball", {2.3f, 6.0f, 1.7f}, 0.5f);
    engine::Rigidbody* body = Body(ball, true);
    EventLog* log = Log(ball);
    RunSeconds(3.0);

    const float surface = terrain->GetWorldHeight(2.3f, 1.7f);
    // On a slope the centre sits slightly more than one radius above the ground straight below it.
    // The slope here is about 0.12, which adds only some 0.003 and fits the tolerance.
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, surface + 0.5f, 0.02f);
    EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.25f);  // at most one step of gravity
    // The ball must not creep downhill, although the ground beneath it is tilted.
    EXPECT_FLOAT_EQ(ball->GetTransform().GetPosition().x, 2.3f);
    // The whole list is compared, so a ball that bounced or jittered would fail through extra exit
    // and enter events.
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter:Ground"});
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_GT(log->collisions[0].normal.y, 0.9f);  // the terrain's surface, towards the ball
}

// Each table's top is at y = 0.5, so a body at rest has its centre at 0.5 plus its half height:
// 0.9 for the sphere, 1.5 for the capsule and 0.8 for the box.
TEST_F(RigidbodyTest, BodiesLandOnBoxesWhateverTheirShape) {
    struct Case {
        const char* name;
        bool box;
        bool capsule;
        float halfHeight;
    };
    const Case cases[] = {
        {"sphere", false, false, 0.4f}, {"capsule", false, true, 1.0f}, {"box", true, false, 0.3f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box(std::string("Table-") + c.name, {x, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
        engine::GameObject* falling = Make(c.name, {x + 0.2f, 4.0f, 0.1f});
        if (c.box) {
            falling->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            // A turn about y leaves the vertical half height at 0.3, so the expected rest height
            // still holds.
            falling->GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        } else if (c.capsule) {
            auto* capsule = falling->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(2.0f);
        } else {
            falling->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        }
        Body(falling, true);
        EventLog* log = Log(falling);
        RunSeconds(2.0);
        EXPECT_NEAR(falling->GetTransform().GetPosition().y, 0.5f + c.halfHeight, 0.02f);
        EXPECT_EQ(log->Count(std::string("CollisionEnter:Table-") + c.name), 1);
        EXPECT_TRUE(log->events.size() == 1u);
        // Tables and fallen bodies stay in the scene, so each case moves 10 units along x to keep
        // clear of the earlier ones.
        x += 10.0f;
    }
}

TEST_F(RigidbodyTest, ImpulseWithDragSlowsDownAndWithoutDragKeepsGoing) {
    engine::Rigidbody* damped = Body(Sphere("Damped", {0, 0, 0}, 0.5f));
    // Placed 50 units away in z, so the two spheres cannot meet as they move along x.
    engine::Rigidbody* free = Body(Sphere("Free", {0, 0, 50}, 0.5f));
    damped->SetMass(2.0f);
    damped->SetDrag(3.0f);
    free->SetMass(2.0f);
    damped->AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    free->AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // An impulse changes the velocity at once, before any step has run.
    EXPECT_FLOAT_EQ(damped->GetVelocity().x, 5.0f);  // impulse / mass

    float previous = damped->GetVelocity().x;
    for (int i = 0; i < 50; ++i) {
        Step();
        EXPECT_LT(damped->GetVelocity().x, previous);
        previous = damped->GetVelocity().x;
    }
    // Drag multiplies the speed by 1 - 3 * 0.02 = 0.94 in each step. After 50 steps about 0.23 of
    // the 5 is left.
    EXPECT_NEAR(previous, 5.0f * std::pow(1.0f - 3.0f * 0.02f, 50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(free->GetVelocity().x, 5.0f);
    // The damped body stops short of the distance an undamped one covers.
    const float dampedX = damped->GetTransform().GetPosition().x;
    EXPECT_GT(dampedX, 0.5f);
    EXPECT_LT(dampedX, free->GetTransform().GetPosition().x);
}

// Friction acts on a body resting on the ground, never in the air: a slide
// stops after v^2 / (2 mu g), and a fall is as fast as without it.
TEST_F(RigidbodyTest, FrictionStopsASlideOnTheGroundAndLeavesAFallAlone) {
    engine::GameObject* ground = engine::CreateGameObject("Ground");
    ground->AddComponent<engine::TerrainCollider>()->SetHeightField(
        engine::HeightField({-50, 0, -50}, {100, 100}, 3, 3));
    struct Case {
        float mu;
        float slide;  // expected, within a few centimetres; < 0: never stops
    };
    // The start speed is 50 / 10 = 5, so v^2 is 25. That gives a slide of about 1.27 for mu = 1
    // and 2.55 for mu = 0.5; without friction there is no stopping point, marked by -1.
    const Case cases[] = {{1.0f, 25.0f / (2.0f * 9.81f)}, {0.5f, 25.0f / 9.81f}, {0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mu " + std::to_string(c.mu));
        engine::GameObject* object = Sphere("Slider", {0, 0.5f, 0}, 0.5f);
        object->GetComponent<engine::SphereCollider>()->SetFriction(c.mu);
        engine::Rigidbody* body = Body(object, true);
        body->SetMass(10.0f);
        for (int i = 0; i < 10; ++i) Step();  // settled on the ground
        body->AddForce({50.0f, 0.0f, 0.0f}, ForceMode::Impulse);
        // 150 steps are 3 s, while the slower stop takes 5 / (0.5 * 9.81), about 1.02 s, so both
        // sliders with friction have long stopped.
        for (int i = 0; i < 150; ++i) Step();
        const float x = object->GetTransform().GetPosition().x;
        if (c.slide < 0.0f) {
            EXPECT_FLOAT_EQ(body->GetVelocity().x, 5.0f);
        } else {
            EXPECT_NEAR(x, c.slide, 0.1f);
            // Exactly zero, because friction may take away no more speed than is left; otherwise
            // the body would swing back and forth around rest.
            EXPECT_EQ(body->GetVelocity().x, 0.0f) << "stopped, not turned round";
        }
        // The next slider starts at the same spot, so the old one has to be gone first; a frame is
        // run in between.
        engine::Destroy(object);
        Step();
    }

    // In the air nothing holds it back: 5 m in about a second.
    engine::GameObject* falling = Sphere("Falling", {0, 5.5f, 0}, 0.5f);
    falling->GetComponent<engine::SphereCollider>()->SetFriction(1.0f);
    Body(falling, true);
    int steps = 0;
    // The limit of 200 steps ends the loop if the body never lands, and the time check then fails
    // instead of the test hanging.
    while (falling->GetTransform().GetPosition().y > 0.55f && steps < 200) {
        Step();
        ++steps;
    }
    // A free fall of 5 units takes sqrt(2 * 5 / 9.81), about 1.01 s or 50 steps. The tolerance
    // allows two steps either way.
    EXPECT_NEAR(steps * 0.02f, 1.01f, 0.05f);
}

// Force and Acceleration act over the step's 0.02 s, Impulse and VelocityChange at once. Force and
// Impulse are divided by the mass. The expected speeds are thus 0.04, 0.16, 2 and 8.
TEST_F(RigidbodyTest, ForceModesScaleByMassOrNot) {
    struct Case {
        ForceMode mode;
        float expectedAfterStep;
    };
    // mass 4, a push of 8 along x, one step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, 8.0f / 4.0f * 0.02f},
                          {ForceMode::Acceleration, 8.0f * 0.02f},
                          {ForceMode::Impulse, 8.0f / 4.0f},
                          {ForceMode::VelocityChange, 8.0f}};
    float z = 0.0f;
    std::vector<engine::Rigidbody*> bodies;
    for (const Case& c : cases) {
        engine::Rigidbody* body = Body(Sphere("B", {0, 0, z}, 0.1f));
        bodies.push_back(body);
        body->SetMass(4.0f);
        body->AddForce({8.0f, 0.0f, 0.0f}, c.mode);
        Step();
        EXPECT_NEAR(body->GetVelocity().x, c.expectedAfterStep, 1e-5f) << static_cast<int>(c.mode);
        z += 5.0f;
    }
    // A force acts for one step only; without gravity or drag the speed then holds.
    Step();
    // Earlier bodies have gone through more steps by now, four more for the first and one for the
    // last. A force that was not cleared after its step would show up as extra speed.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->GetVelocity().x, cases[i].expectedAfterStep, 1e-5f);
}

// Every body gets velocity and spin on all three axes plus gravity, so an axis that stays still
// does so because of its flag. Over three steps gravity slows the upward motion but does not
// cancel it, so a free y still shows movement.
TEST_F(RigidbodyTest, FreezeFlagsHoldAxesAgainstVelocityGravityAndTurning) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        glm::bvec3 positionMoves;
        glm::bvec3 rotationTurns;
    };
    const Case cases[] = {
        {"none", RigidbodyConstraints::None, {true, true, true}, {true, true, true}},
        {"position x",
         RigidbodyConstraints::FreezePositionX,
         {false, true, true},
         {true, true, true}},
        {"position y",
         RigidbodyConstraints::FreezePositionY,
         {true, false, true},
         {true, true, true}},
        {"rotation x z",
         RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
         {true, true, true},
         {false, true, false}},
        {"all", RigidbodyConstraints::FreezeAll, {false, false, false}, {false, false, false}},
    };
    float offset = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = Sphere(c.name, {offset, 10.0f, 0.0f}, 0.1f);
        engine::Rigidbody* body = Body(object, true);
        // Without angular drag, nothing but the constraints can hold back the spin.
        body->SetAngularDrag(0.0f);
        body->SetConstraints(c.constraints);
        body->SetVelocity({1.0f, 1.0f, 1.0f});
        const glm::vec3 start = object->GetTransform().GetPosition();
        // One axis at a time, so each turn is read back cleanly.
        for (int axis = 0; axis < 3; ++axis) {
            // Starting from no rotation, w alone tells whether the body turned.
            object->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
            glm::vec3 spin(0.0f);
            spin[axis] = 90.0f;
            body->SetAngularVelocity(spin);
            Step();
            const glm::quat turned = object->GetTransform().GetRotation();
            // w is the cosine of half the angle, so this threshold counts turns above roughly half
            // a degree and ignores rounding.
            const bool didTurn = std::fabs(turned.w) < 0.99999f;
            EXPECT_EQ(didTurn, c.rotationTurns[axis]) << "axis " << axis;
        }
        const glm::vec3 moved = object->GetTransform().GetPosition() - start;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::fabs(moved[axis]) > 1e-6f, c.positionMoves[axis]) << "axis " << axis;
        offset += 5.0f;
    }
}

// Both spheres start 0.7 too deep and without gravity, so any movement comes from contact
// resolution. The free one is lifted from -0.2 to 0.5 in a single step; the other has y frozen and
// must stay sunk.
TEST_F(RigidbodyTest, ResolutionLeavesFrozenAxesAlone) {
    engine::GameObject* ground = Make("Ground", {0, 0, 0});
    ground->AddComponent<engine::TerrainCollider>()->SetHeightField(
        engine::HeightField({-5, 0, -5}, {10, 10}, 3, 3));
    engine::GameObject* sunk = Sphere("Sunk", {0.0f, -0.2f, 0.0f}, 0.5f);
    Body(sunk)->SetConstraints(RigidbodyConstraints::FreezePositionY);
    engine::GameObject* free = Sphere("Free", {2.0f, -0.2f, 0.0f}, 0.5f);
    Body(free);
    Step();
    EXPECT_FLOAT_EQ(sunk->GetTransform().GetPosition().y, -0.2f);
    EXPECT_NEAR(free->GetTransform().GetPosition().y, 0.5f, 1e-4f);
}

// Gravity is on and an impulse is given, yet five steps leave the body in place. MovePosition
// stores a target that the next step applies, so the transform is unchanged right after the call.
TEST_F(RigidbodyTest, KinematicBodyMovesOnlyByMovePosition) {
    engine::GameObject* object = Sphere("K", {0, 5, 0}, 0.5f);
    engine::Rigidbody* body = Body(object, true);
    body->SetKinematic(true);
    body->AddForce({100, 0, 0}, ForceMode::Impulse);
    Step(5);
    EXPECT_EQ(object->GetTransform().GetPosition(), glm::vec3(0, 5, 0));
    body->MovePosition({1, 2, 3});
    EXPECT_EQ(object->GetTransform().GetPosition(), glm::vec3(0, 5, 0));  // at the next step
    Step();
    EXPECT_EQ(object->GetTransform().GetPosition(), glm::vec3(1, 2, 3));
}

// One step of gravity gives -0.1962. If repeated installs ran the step twice, the speed would be
// about -0.3924.
TEST_F(RigidbodyTest, StepIsInstalledOnceAndAgainAfterAReset) {
    engine::Rigidbody* body = Body(Sphere("Ball", {0, 10, 0}, 0.5f), true);
    engine::Physics::Install();  // a second install must not step twice
    engine::Physics::Install();
    Step();
    EXPECT_NEAR(body->GetVelocity().y, -9.81f * 0.02f, 1e-5f);

    // The scene is loaded again and a new body made, and nothing from before the reset is used.
    // Install is not called by hand here, so the physics step has to come back with the scene or
    // the body.
    engine::Engine::Reset();
    LoadNow("PhysicsTest");
    engine::Rigidbody* again = Body(Sphere("Ball", {0, 10, 0}, 0.5f), true);
    Step();
    EXPECT_NEAR(again->GetVelocity().y, -9.81f * 0.02f, 1e-5f);
}

// Bad values are replaced when they are set: zero mass becomes positive, NaN mass becomes 1,
// negative drag becomes 0 and a NaN velocity becomes zero. This matters because forces are divided
// by mass, and one NaN would spread to the position.
TEST_F(RigidbodyTest, BadSettingsAreKeptInRange) {
    engine::Rigidbody* body = Body(Sphere("B", {0, 0, 0}, 0.5f));
    body->SetMass(0.0f);
    EXPECT_GT(body->GetMass(), 0.0f);
    body->SetMass(NAN);
    EXPECT_EQ(body->GetMass(), 1.0f);
    body->SetDrag(-3.0f);
    EXPECT_EQ(body->GetDrag(), 0.0f);
    body->SetVelocity({NAN, 0, 0});
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
    // An infinite impulse must not reach the transform, so the position is checked after a step
    // has used the velocity.
    body->AddForce({INFINITY, 0, 0}, ForceMode::Impulse);
    Step();
    EXPECT_TRUE(std::isfinite(body->GetTransform().GetPosition().x));
}

}  // namespace
