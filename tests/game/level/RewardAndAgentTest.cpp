/*
 * Covers two separate parts, each with its own fixture: the reward that flies to a target and
 * calls back on landing, and the walking agent with its pitch limit, start destination and lift
 * onto the terrain. Most checks prepare an object, run frames and read its transform afterwards.
 * Settings on a component have to be made before the first frame, since its start step reads them
 * there. Several agent tests switch movement off so that walking does not disturb the value under
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/TerrainUtils.h"
#include "game/hud/FlyingRewardAnimation.h"
#include "game/hud/Reward.h"
#include "tests/support/EngineFixture.h"

namespace {

class RewardTest : public testing_support::EngineFixture {
  protected:
    // The time scale is global, so the paused test would otherwise freeze the tests that follow.
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        EngineFixture::TearDown();
    }
    // The callback keeps the bare pointer, so the counter must outlive the flight. A null pointer
    // launches a flight without a callback.
    FlyingRewardAnimation* Launch(const glm::vec3& from, const glm::vec3& to, int* calls) {
        engine::GameObject* object = engine::CreateGameObject("Bottle");
        object->GetTransform().SetPosition(from);
        auto* flight = object->AddComponent<FlyingRewardAnimation>();
        flight->SetTarget(to);
        if (calls) flight->SetCallback([calls] { ++*calls; });
        return flight;
    }
    // Frames until the flight's object is gone; -1 when it never lands.
    static int FramesToLand(FlyingRewardAnimation* flight, int limit = 1000) {
        // The reference is taken before the first frame because the flight pointer is useless once
        // its object is destroyed.
        const engine::Ref<engine::GameObject> object(&flight->GetGameObject());
        for (int frame = 1; frame <= limit; ++frame) {
            engine::Engine::Frame(1.0f / 60.0f);
            if (!object) return frame;
        }
        return -1;
    }
};

TEST_F(RewardTest, FlightKeepsItsPaceWhilePausedAndCallsBackOnce) {
    int runningCalls = 0;
    const int running = FramesToLand(Launch({0, 0, 0}, {10, 0, 0}, &runningCalls));

    // The first flight has already landed here, so the two runs do not overlap. Equal frame counts
    // then show that the flight does not depend on scaled time.
    engine::Time::timeScale = 0.0f;
    int pausedCalls = 0;
    const int paused = FramesToLand(Launch({0, 0, 0}, {10, 0, 0}, &pausedCalls));

    // Guards the comparison below: two flights that both ended at once would also have equal
    // counts.
    EXPECT_GT(running, 30);
    EXPECT_EQ(paused, running);
    EXPECT_EQ(runningCalls, 1);
    EXPECT_EQ(pausedCalls, 1);
}

TEST_F(RewardTest, FlightShrinksFromTwiceItsSizeAndSpins) {
    FlyingRewardAnimation* flight = Launch({0, 0, 0}, {100, 0, 0}, nullptr);
    // A single step of 0.1 s moves the bottle 1.6 units and turns it 80 degrees, which makes 16
    // units and 800 degrees a second. The scale still reads exactly 2 after this step.
    engine::Engine::Frame(0.1f);
    const engine::Transform& transform = flight->GetTransform();
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 2.0f);
    EXPECT_NEAR(transform.GetPosition().x, 1.6f, 1e-4f);
    EXPECT_NEAR(transform.GetEulerAngles().z, 80.0f, 1e-3f);
    EXPECT_NEAR(flight->initialDistance, 100.0f, 1e-4f);
}

TEST_F(RewardTest, FlightLaunchedOnItsTargetLandsAtOnce) {
    int calls = 0;
    // Start and target are the same, so the initial distance is 0. The flight must still finish in
    // its first frame and call back.
    FlyingRewardAnimation* flight = Launch({3, 4, 0}, {3, 4, 0}, &calls);
    EXPECT_EQ(FramesToLand(flight), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(RewardTest, FlightWithoutCallbackJustDisappears) {
    // A flight that never lands gives -1, so any positive number passes.
    EXPECT_GT(FramesToLand(Launch({0, 0, 0}, {1, 0, 0}, nullptr)), 0);
}

TEST_F(RewardTest, RewardTextWithoutAnimationOnlySetsTheLabel) {
    engine::GameObject* object = engine::CreateUIObject("Counter");
    auto* reward = object->AddComponent<Reward>();
    reward->text = object->AddComponent<engine::Text>();
    reward->SetText("12");
    EXPECT_EQ(reward->text->GetText(), "12");
}

// --- path agent -------------------------------------------------------------------------------

class CustomAIPathTest : public testing_support::EngineFixture {
  protected:
    // The pose is set before the component is added, so the agent sees it from its first step on.
    static CustomAIPath* AddAgent(const glm::vec3& position, const glm::vec3& euler) {
        engine::GameObject* object = engine::CreateGameObject("Walker");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        return object->AddComponent<CustomAIPath>();
    }
    // Builds flat ground from four equal samples. The surface lies at the object's y plus the
    // height, so a height of 2 on an object at 1 gives ground at 3.
    static void AddTerrain(float height, float y) {
        engine::GameObject* object = engine::CreateGameObject("Terrain");
        object->GetTransform().SetPosition({-50, y, -50});
        auto* terrain = object->AddComponent<engine::TerrainCollider>();
        terrain->SetHeightField(
            engine::HeightField({0, 0, 0}, {100, 100}, 2, 2, std::vector<float>(4, height)));
    }
};

TEST_F(CustomAIPathTest, PitchIsLimitedToSixtyDegreesEitherWay) {
    struct Case {
        float pitch;
        float expected;
    };
    // Angles are read from 0 to 360, so 290 means 70 degrees the other way and is limited to 300,
    // which is -60. The limits 60 and 300 themselves are kept.
    const Case cases[] = {{70, 60}, {290, 300}, {300, 300}, {60, 60}, {30, 30}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        CustomAIPath* agent = AddAgent({0, 0, 0}, {c.pitch, 45, 0});
        agent->SetCanMove(false);
        engine::Engine::Frame(1.0f / 60.0f);
        const glm::vec3 euler = agent->GetTransform().GetEulerAngles();
        EXPECT_NEAR(euler.x, c.expected, 1e-3f);
        EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    }
}

TEST_F(CustomAIPathTest, StartHeadsJustBeyondTheEndDistanceStraightAhead) {
    CustomAIPath* agent = AddAgent({1, 0, 2}, {0, 90, 0});
    agent->SetEndReachedDistance(0.4f);
    agent->SetCanMove(false);
    engine::Engine::Frame(1.0f / 60.0f);

    const glm::vec3 destination = agent->GetDestination();
    // A yaw of 90 degrees faces along +x. The destination lies 0.5 ahead, 0.1 more than the end
    // distance of 0.4, so x goes from 1 to 1.5 and the agent does not count as arrived.
    EXPECT_NEAR(destination.x, 1.5f, 1e-4f);
    EXPECT_NEAR(destination.y, 0.0f, 1e-4f);
    EXPECT_NEAR(destination.z, 2.0f, 1e-4f);
    EXPECT_FALSE(agent->GetUpdateRotation());
    EXPECT_TRUE(agent->GetEnableRotation());
    EXPECT_EQ(agent->GetRotationSpeed(), 1000.0f);
}

TEST_F(CustomAIPathTest, ASetDestinationIsKeptAtStart) {
    CustomAIPath* agent = AddAgent({0, 0, 0}, {0, 0, 0});
    // A destination given before the first frame must not be replaced by the default one straight
    // ahead.
    agent->SetDestination({5, 0, 5});
    agent->SetCanMove(false);
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(agent->GetDestination(), glm::vec3(5, 0, 5));
}

TEST_F(CustomAIPathTest, MovingAgentTurnsItsYawOnly) {
    CustomAIPath* agent = AddAgent({0, 0, 0}, {20, 0, 10});
    agent->SetDestination({10, 0, 0});
    agent->SetMaxSpeed(2.0f);
    RunFrames(30);
    const glm::vec3 euler = agent->GetTransform().GetEulerAngles();
    // The target lies along +x, which is a yaw of 90 degrees. The pitch of 20 stays as it was, and
    // the roll of 10 is expected to end at 0.
    EXPECT_NEAR(euler.y, 90.0f, 1e-2f);
    EXPECT_NEAR(euler.x, 20.0f, 1e-2f);
    // A roll just under zero reads as nearly 360. The shift maps 359.9995 to -0.0005, so both
    // sides of zero pass.
    EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(CustomAIPathTest, WalkerBelowTheTerrainIsLiftedAndOneAboveIsNot) {
    AddTerrain(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(TerrainUtils::GetTerrainHeight({3, 50, 4}), 3.0f);

    CustomAIPath* below = AddAgent({0, -4, 0}, {0, 0, 0});
    CustomAIPath* above = AddAgent({1, 7, 1}, {0, 0, 0});
    below->SetCanMove(false);
    above->SetCanMove(false);
    engine::Engine::Frame(1.0f / 60.0f);

    // The ground is at 3: the walker at -4 is raised to it, and the one at 7 is not pulled down.
    EXPECT_FLOAT_EQ(below->GetTransform().GetPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(above->GetTransform().GetPosition().y, 7.0f);
}

TEST_F(CustomAIPathTest, NoTerrainMeansGroundAtZero) {
    // The answer is 0 and not the height of 2 in the point asked about.
    EXPECT_EQ(TerrainUtils::GetTerrainHeight({1, 2, 3}), 0.0f);
}

}  // namespace
