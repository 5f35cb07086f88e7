/*
 * Drives navigation agents through engine frames and checks where they go, how fast, and what they
 * report on the way. The fixture builds a sloping fenced mesh and makes it the current one, which
 * is where agents find it, so a test can swap or clear it to change the world under them. A
 * typical test places an agent, gives it a destination, runs frames and compares the position with
 * speed times time. Path state is often checked before any frame runs, because giving a
 * destination plans at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::NavAgent;
using engine::NavMesh;

class CountingAgent : public NavAgent {
    ENGINE_COMPONENT(CountingAgent)
  public:
    int targetsReached = 0;

  protected:
    void OnTargetReached() override { ++targetsReached; }
};

// Stands in the air until told it has come down.
class DroppedAgent : public NavAgent {
    ENGINE_COMPONENT(DroppedAgent)
  public:
    bool landed = false;

  protected:
    // Height plays no part here: only the flag decides, so a test can land the agent without
    // moving it.
    bool IsOnGround() const override { return landed; }
};

float DistanceXZ(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A 20 x 20 m fenced farm with a box in the middle, current for the agents.
class NavAgentTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::NavMeshSource source;
        source.min = glm::vec2(-10.0f);
        source.max = glm::vec2(10.0f);
        source.boundary = {{-9, -9}, {9, -9}, {9, 9}, {-9, 9}};
        source.boxes = {{{0, 0.5f, 0}, {4, 1, 4}, 0}};
        // Slopes gently along x, from -0.3 at x = -6 to 0.3 at x = 6, so a test can tell an agent
        // that follows the ground from one that stays level.
        source.height = [](float x, float) { return 0.05f * x; };
        mesh = NavMesh::Build(source);
        ASSERT_TRUE(mesh);
        NavMesh::SetCurrent(mesh);
    }
    void TearDown() override {
        // The current mesh is static and would otherwise carry over into the next test.
        NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    CountingAgent* MakeAgent(const glm::vec3& at, float speed = 4.0f) {
        engine::GameObject* object = engine::CreateGameObject("Agent");
        object->GetTransform().SetPosition(at);
        auto* agent = object->AddComponent<CountingAgent>();
        agent->SetMaxSpeed(speed);
        return agent;
    }

    std::shared_ptr<NavMesh> mesh;
};

TEST_F(NavAgentTest, WalksAroundTheBoxAndReportsArrival) {
    CountingAgent* agent = MakeAgent({-6, -0.3f, 0});
    agent->SetEndReachedDistance(0.2f);
    RunFrames(1);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));

    const glm::vec3 goal(6, 0.3f, 0);
    agent->SetDestination(goal);
    ASSERT_TRUE(agent->HasPath());
    const float planned = agent->GetRemainingDistance();
    // The straight line is 12 m. Past the box corners at (-2, 2) and (2, 2) it is at least 4.47 +
    // 4 + 4.47 = 12.94 m, so a path straight through the box fails here.
    EXPECT_GT(planned, 12.5f);
    EXPECT_FALSE(agent->GetReachedDestination());

    RunFrames(1);
    EXPECT_NEAR(glm::length(agent->GetVelocity()), 4.0f, 1e-3f);
    EXPECT_NEAR(agent->GetRemainingDistance(), planned - 4.0f / 60.0f, 1e-3f);

    engine::Transform* transform = &agent->GetTransform();
    float lowestHeightError = 0.0f;
    // The cap of 600 frames, 10 s, only stops a stuck agent from looping on; the walk itself needs
    // a little over 3 s.
    for (int frame = 0; frame < 600 && !agent->GetReachedEndOfPath(); ++frame) {
        RunFrames(1);
        const glm::vec3 p = transform->GetPosition();
        ASSERT_FALSE(std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f)
            << "inside the box at " << p.x << ", " << p.z;
        lowestHeightError = std::max(lowestHeightError, std::abs(p.y - 0.05f * p.x));
    }
    EXPECT_LT(lowestHeightError, 1e-4f);
    EXPECT_TRUE(agent->GetReachedEndOfPath());
    EXPECT_TRUE(agent->GetReachedDestination());
    EXPECT_NEAR(DistanceXZ(transform->GetPosition(), goal), 0.2f, 0.01f);
    // About planned / speed seconds: it walked the path, not a detour.
    EXPECT_NEAR(engine::Time::time, planned / 4.0f, 0.1f);

    // Standing at the end: no more motion, one arrival however long it waits
    // and however often it searches again.
    const glm::vec3 rest = transform->GetPosition();
    RunSeconds(2.0);
    EXPECT_EQ(transform->GetPosition(), rest);
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent->targetsReached, 1);
}

TEST_F(NavAgentTest, AnOffMeshDestinationIsClampedOntoTheMesh) {
    CountingAgent* agent = MakeAgent({-6, 0, -6});
    agent->SetEndReachedDistance(0.1f);
    agent->SetDestination({-6, 0, 25});  // beyond the fence
    RunSeconds(10.0);
    const glm::vec3 clamped = agent->GetSearchedDestination();
    EXPECT_LT(clamped.z, 9.0f);
    EXPECT_GT(clamped.z, 8.0f);
    // The order is kept as given; only the point searched for is clamped, and reaching that point
    // counts as reaching the destination.
    EXPECT_EQ(agent->GetDestination(), glm::vec3(-6, 0, 25));
    EXPECT_TRUE(agent->GetReachedEndOfPath());
    EXPECT_TRUE(agent->GetReachedDestination());
    EXPECT_LE(DistanceXZ(agent->GetTransform().GetPosition(), clamped), 0.11f);
}

TEST_F(NavAgentTest, AnUnreachableDestinationEndsThePathWithoutReachingIt) {
    // A wall cuts the farm in two.
    engine::NavMeshSource source;
    source.min = glm::vec2(-10.0f);
    source.max = glm::vec2(10.0f);
    source.boundary = {{-9, -9}, {9, -9}, {9, 9}, {-9, 9}};
    // 30 m long in a farm fenced at 9 m, so the wall leaves no gap at either end.
    source.boxes = {{{0, 0.5f, 0}, {0.2f, 1, 30}, 0}};
    NavMesh::SetCurrent(NavMesh::Build(source));
    ASSERT_TRUE(NavMesh::Current());

    CountingAgent* agent = MakeAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    RunSeconds(5.0);
    EXPECT_TRUE(agent->GetReachedEndOfPath());
    EXPECT_FALSE(agent->GetReachedDestination());
    EXPECT_LT(agent->GetTransform().GetPosition().x, 0.0f);
    // OnTargetReached marks the end of the path, so it fires even though the destination itself
    // was not reached.
    EXPECT_EQ(agent->targetsReached, 1);
}

TEST_F(NavAgentTest, AnInfiniteOrNaNDestinationMeansNone) {
    // One bad component is enough: the last case is finite in x and y.
    const glm::vec3 none[] = {glm::vec3(INFINITY), glm::vec3(NAN), glm::vec3(3, 0, -INFINITY)};
    for (const glm::vec3& destination : none) {
        CountingAgent* agent = MakeAgent({-6, 0, 0});
        agent->SetDestination({6, 0, 0});
        RunFrames(10);
        const glm::vec3 stopped = agent->GetTransform().GetPosition();
        ASSERT_GT(stopped.x, -6.0f);

        agent->SetDestination(destination);
        EXPECT_FALSE(agent->HasDestination());
        RunFrames(30);
        EXPECT_EQ(agent->GetTransform().GetPosition(), stopped);
        EXPECT_FALSE(agent->HasPath());
        EXPECT_FALSE(agent->GetReachedEndOfPath());
        EXPECT_FALSE(agent->GetReachedDestination());
        EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
        EXPECT_EQ(agent->targetsReached, 0);
        engine::Destroy(&agent->GetGameObject());
        // Destroy takes effect at the end of a frame, so this clears the agent away before the
        // next case.
        RunFrames(1);
    }
}

TEST_F(NavAgentTest, MovementSwitchHoldsTheAgentInPlace) {
    CountingAgent* agent = MakeAgent({-6, 0, -6});
    agent->SetDestination({6, 0, -6});
    agent->SetCanMove(false);
    RunSeconds(1.0);
    // Even y is untouched: the ground at x = -6 lies at -0.3, but a held agent is not set down on
    // it.
    EXPECT_EQ(agent->GetTransform().GetPosition(), glm::vec3(-6, 0, -6));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->GetVelocity(), glm::vec3(0.0f));
    agent->SetCanMove(true);
    RunSeconds(1.0);
    EXPECT_NEAR(agent->GetTransform().GetPosition().x, -2.0f, 0.1f);
}

TEST_F(NavAgentTest, AnAgentInTheAirKeepsItsOrderAndWalksOnceItHasLanded) {
    engine::GameObject* object = engine::CreateGameObject("Dropped");
    object->GetTransform().SetPosition({-6, 5, -6});
    auto* agent = object->AddComponent<DroppedAgent>();
    agent->SetMaxSpeed(4.0f);
    agent->SetDestination({6, 0, -6});
    RunSeconds(1.0);
    EXPECT_EQ(object->GetTransform().GetPosition(), glm::vec3(-6, 5, -6)) << "not snapped down";
    EXPECT_TRUE(agent->HasPath());
    agent->landed = true;
    RunSeconds(1.0);
    // A full second at 4 m/s from x = -6: the kept path is followed as soon as the agent lands.
    EXPECT_NEAR(object->GetTransform().GetPosition().x, -2.0f, 0.1f);
}

TEST_F(NavAgentTest, SimulatedRotationTurnsAtRotationSpeedAndWritesOnlyWhenAsked) {
    CountingAgent* agent = MakeAgent({-6, 0, -6}, 2.0f);
    agent->SetUpdateRotation(false);
    agent->SetRotationSpeed(90.0f);
    agent->SetDestination({6, 0, -6});  // along +X: yaw 90 from the start's 0
    RunFrames(30);                      // half a second: 45 degrees
    // The tolerance of 2 degrees covers one frame of turning, 90 / 60 = 1.5 degrees.
    EXPECT_NEAR(engine::QuaternionToEuler(agent->GetSimulatedRotation()).y, 45.0f, 2.0f);
    EXPECT_NEAR(engine::QuaternionToEuler(agent->GetTransform().GetRotation()).y, 0.0f, 1e-3f);
    RunFrames(60);
    EXPECT_NEAR(engine::QuaternionToEuler(agent->GetSimulatedRotation()).y, 90.0f, 1e-2f);
    // 90 frames at 2 m/s make 3 m: turning does not slow the walk.
    ASSERT_NEAR(agent->GetTransform().GetPosition().x, -3.0f, 1e-3f);

    agent->SetUpdateRotation(true);
    agent->SetDestination({-3, 0, 6});  // now along +Z: yaw 0
    RunFrames(120);
    const float yaw = engine::QuaternionToEuler(agent->GetTransform().GetRotation()).y;
    // A yaw near 0 may come out just below 360. Adding 180 before the remainder puts both sides
    // next to 180: 0.01 gives 180.01 and 359.99 gives 179.99.
    EXPECT_NEAR(std::fmod(yaw + 180.0f, 360.0f), 180.0f, 1e-2f);
}

TEST_F(NavAgentTest, TeleportAndTheStartHook) {
    CountingAgent* agent = MakeAgent({-6, 0, -6});
    int hookRuns = 0;
    agent->startHook = [&hookRuns](NavAgent& self) {
        ++hookRuns;
        self.SetDestination({-6, 0, 6});
    };
    RunFrames(1);
    EXPECT_EQ(hookRuns, 1);
    ASSERT_TRUE(agent->HasPath());

    agent->Teleport({6, 0, 6});
    EXPECT_EQ(agent->GetTransform().GetPosition(), glm::vec3(6, 0, 6));
    // No frame has run since the teleport, so the agent must have planned again from the new spot:
    // 12 m from x = 6 to x = -6.
    EXPECT_NEAR(agent->GetRemainingDistance(), 12.0f, 0.3f);
    RunFrames(1);
    EXPECT_EQ(hookRuns, 1);
}

TEST_F(NavAgentTest, CopiesKeepSettingsButNotTheStartHook) {
    CountingAgent* original = MakeAgent({-6, 0, -6}, 3.0f);
    engine::GameObject& templateObject = original->GetGameObject();
    // The template stays inactive, so it neither walks nor runs its hook, and hookRuns could only
    // grow through the copy.
    templateObject.SetActive(false);
    original->SetEndReachedDistance(0.7f);
    original->SetDestination({6, 0, -6});
    int hookRuns = 0;
    original->startHook = [&hookRuns](NavAgent&) { ++hookRuns; };

    engine::GameObject* copy = engine::Instantiate(templateObject);
    copy->SetActive(true);
    RunFrames(1);
    auto* agent = copy->GetComponent<CountingAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(agent->GetMaxSpeed(), 3.0f);
    EXPECT_EQ(agent->GetEndReachedDistance(), 0.7f);
    EXPECT_EQ(agent->GetDestination(), glm::vec3(6, 0, -6));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->GetTransform().GetPosition().x, -6.0f);
}

TEST_F(NavAgentTest, WithoutAMeshTheAgentWalksStraight) {
    NavMesh::SetCurrent(nullptr);
    CountingAgent* agent = MakeAgent({0, 1, 0}, 2.0f);
    // With no slack at the end the agent has to land on the destination exactly. It needs 2 s for
    // the 4 m, and the third second checks that it does not overshoot.
    agent->SetEndReachedDistance(0.0f);
    agent->SetDestination({0, 1, 4});
    RunSeconds(1.0);
    EXPECT_NEAR(agent->GetTransform().GetPosition().z, 2.0f, 1e-3f);
    RunSeconds(2.0);
    EXPECT_EQ(agent->GetTransform().GetPosition(), glm::vec3(0, 1, 4));  // snapped onto the end
    EXPECT_TRUE(agent->GetReachedDestination());
}

}  // namespace
