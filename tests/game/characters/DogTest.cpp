/*
 * Plays dogs and hams through engine frames and checks them at set times: the attack mood cycle, a
 * run at a milking cat, a bite, and a ham that is eaten or counts down to nothing. Dogs must be
 * added before StartCoordinator, which lists them at its start. A test then advances time with
 * Frame or Run and compares the dog's state with its animator flags and the ham's fields. Run
 * times add up within a test, so changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/characters/Dog.h"
#include "game/characters/Ham.h"
#include "tests/game/characters/FarmTestSupport.h"

namespace {

using farm_test::FarmFixture;

class DogTest : public FarmFixture {
  protected:
    void SetUp() override {
        FarmFixture::SetUp();
        level = AddLevel();
        engine::Engine::Frame(FRAME);
    }

    bool Bool(const Dog& dog, const std::string& name) const { return dog.animator->GetBool(name); }
    Ham* PlaceHam(const glm::vec3& position) {
        // Built on first use and then shared by later calls. The template itself stays inactive,
        // so it is not a ham that dogs could be drawn to.
        if (!hamTemplate) hamTemplate = AddHamTemplate();
        // glm::quat takes w first, so this is the identity rotation.
        return Ham::Place(*hamTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    static float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    level_run_test::TestLevel* level = nullptr;
    engine::GameObject* hamTemplate = nullptr;
};

TEST_F(DogTest, TheAttackMoodFollowsTheLevelsCycle) {
    struct Case {
        const char* name;
        int attack;
        int pause;
        std::vector<std::pair<double, bool>> moodAt;  // seconds after the dog's start
    };
    // The default cycle lasts 16 s: calm until 6, attack until 16, calm until 22. Samples sit 0.1
    // s on either side of each switch, which leaves room for the frame step.
    const Case cases[] = {
        {"attack 0: never", 0, 6, {{1, false}, {7, false}, {17, false}, {30, false}}},
        {"pause 0: always", 10, 0, {{0.1, true}, {7, true}, {17, true}, {30, true}}},
        {"default: calm 6, attack 10, calm 6, ...",
         10,
         6,
         {{5.9, false}, {6.1, true}, {15.9, true}, {16.1, false}, {21.9, false}, {22.1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->dogAttackSeconds = c.attack;
        level->dogPauseAttackSeconds = c.pause;
        Dog* dog = AddDog({0, 0, 0}, c.name);
        double at = 0.0;
        engine::Engine::Frame(FRAME);  // the dog's start
        for (const auto& [time, mood] : c.moodAt) {
            // Times in moodAt count from the dog's start, while Run takes a span: going from 5.9
            // to 6.1 runs 0.2 s. The list must therefore be in ascending order.
            Run(time - at);
            at = time;
            EXPECT_EQ(dog->IsInAttackMood(), mood) << "at " << time << " s";
            EXPECT_EQ(Bool(*dog, "attackMood"), mood) << "at " << time << " s";
        }
        engine::Destroy(&dog->GetGameObject());
        engine::Engine::Frame(FRAME);
    }
}

TEST_F(DogTest, AtTheEndOfAnAttackPhaseAFreeDogWalksOff) {
    Dog* dog = AddDog({0, 0, 0});
    dog->StartRandomizingMovement(100.0f);  // a late wander step only
    engine::Engine::Frame(FRAME);
    // With its coroutines stopped, no wander step can set the dog walking, so the walk seen below
    // has to come from the end of the attack phase (6 + 10 = 16 s).
    dog->StopCoroutines();
    Run(16.05);
    EXPECT_FALSE(dog->IsInAttackMood());
    EXPECT_TRUE(dog->moving);
    EXPECT_TRUE(Bool(*dog, "walk"));
    EXPECT_EQ(dog->moveSpeed, Dog::DEFAULT_MOVE_SPEED);
}

TEST_F(DogTest, ADogSentAtAMilkingCatRunsToWhereTheMilkingBeganOnly) {
    level->dogPauseAttackSeconds = 0;  // always attacking
    level->dogAttackSpeed = 3.0f;
    Dog* dog = AddDog({-6, 0, 0});
    StartCoordinator();
    Sheep* sheep = AddSheep({2, 0, 0}, 18);
    SelectAndEnter(sheep);
    ASSERT_TRUE(cat->milking);
    ASSERT_EQ(cat->attackingDog.Get(), dog);
    const glm::vec3 milkedAt = cat->GetTransform().GetPosition();
    EXPECT_EQ(dog->movePosition, milkedAt);
    EXPECT_EQ(dog->aiPath->GetMaxSpeed(), 3.0f);

    // The cat walks off (leaving the sheep ends its milking, not the dog's
    // run); the dog keeps to the spot.
    cat->SetMovePositionAndStartMoving({2, 0, 8});
    // At 3 units a second the dog can cover 12 in this time, more than the roughly 8 from x = -6
    // to the sheep at x = 2, so it has arrived and stands idle.
    Run(4.0);
    EXPECT_LT(GroundDistance(dog->GetTransform().GetPosition(), milkedAt), 0.5f);
    EXPECT_GT(GroundDistance(dog->GetTransform().GetPosition(), {2, 0, 8}), 5.0f);
    EXPECT_FALSE(dog->moving);
    EXPECT_TRUE(Bool(*dog, "idle"));
}

TEST_F(DogTest, ABiteTurnsTheDogToTheCatThenItWalksOffASecondLater) {
    Dog* dog = AddDog({0, 0, 0});
    CharactersManager* coordinator = StartCoordinator();
    cat->GetTransform().SetPosition({3, 0, 0});  // to the dog's right
    coordinator->DogCatCollide(dog, cat);
    EXPECT_EQ(Plays("bark"), 1);
    EXPECT_TRUE(Bool(*dog, "attack"));
    EXPECT_FALSE(dog->moving);
    EXPECT_TRUE(cat->flying);

    Run(0.5);
    const float yaw = engine::QuaternionToEuler(dog->GetTransform().GetRotation()).y;
    // The dog starts at the origin facing +z and the cat is on +x, a yaw of 90 degrees. The slack
    // allows for a turn still under way.
    EXPECT_NEAR(yaw, 90.0f, 10.0f);
    EXPECT_FALSE(dog->moving);

    // 0.5 + 0.6 puts this 1.1 s after the bite, just past the second it lasts.
    Run(0.6);
    EXPECT_FALSE(Bool(*dog, "attack"));
    EXPECT_TRUE(dog->moving);
    EXPECT_TRUE(Bool(*dog, "walk"));
}

TEST_F(DogTest, OfTwoDogsDrawnToAHamTheFirstThereEatsAndTheOtherIsCalledOff) {
    Dog* near = AddDog({-5, 0, 0}, "Near");
    Dog* far = AddDog({6, 0, 0}, "Far");
    StartCoordinator();
    Ham* ham = PlaceHam({-3, 0.2f, 0});
    engine::Engine::Frame(FRAME);
    EXPECT_TRUE(near->IsMovingToHam(&ham->GetGameObject()));
    EXPECT_TRUE(far->IsMovingToHam(&ham->GetGameObject()));

    // The near dog has 2 units to go and the far one 9, so only the near dog can have arrived by
    // now.
    Run(2.0);
    EXPECT_TRUE(near->IsEating());
    EXPECT_TRUE(Bool(*near, "eat"));
    EXPECT_EQ(ham->dog.Get(), near);
    EXPECT_EQ(ham->GetTransform().GetParent(), &near->GetTransform());
    EXPECT_FALSE(ham->waitingTimerObject->IsActiveSelf());
    EXPECT_FALSE(ham->capsuleCollider->IsEnabled());
    // The other dog walks off to a point of its own.
    EXPECT_FALSE(far->IsEatingOrMovingToHam());
    EXPECT_TRUE(far->moving || Bool(*far, "idle"));  // unless its new point was a step away
    EXPECT_EQ(far->GetHamGameObject(), nullptr);
}

TEST_F(DogTest, AnUnclaimedHamCountsDownAndIsGoneAfterTenSeconds) {
    Ham* ham = PlaceHam({0, 0.2f, 5});
    // The Ref turns false once the ham is destroyed; the raw pointer would not tell.
    engine::Ref<Ham> handle(ham);
    EXPECT_EQ(ShownDigit(*ham), 10);
    // Digits round down: after 0.5 s, 9.5 s are left and 9 shows. At 3.0 s the expected 6 means
    // that slightly less than 7 s must be left.
    const std::pair<double, int> shown[] = {{0.5, 9}, {3.0, 6}, {9.5, 0}};
    double at = 0.0;
    for (const auto& [time, digit] : shown) {
        Run(time - at);
        at = time;
        ASSERT_TRUE(handle);
        EXPECT_EQ(ShownDigit(*ham), digit) << "at " << time << " s";
        EXPECT_FLOAT_EQ(ham->eatingTimer, Ham::EATING_SECONDS);  // nobody eats it
    }
    Run(10.1 - at);
    EXPECT_FALSE(handle);
}

TEST_F(DogTest, TheCountdownShowsADigitOf0To10WhateverTheTimeLeft) {
    // A hair under a whole second still counts as whole (9.9996 gives 10), and negative times give
    // 0. The result picks one of eleven digit objects, so it must stay within 0 to 10.
    const std::pair<float, int> cases[] = {{10.0f, 10}, {9.9996f, 10}, {9.5f, 9},  {0.4f, 0},
                                           {0.0f, 0},   {-0.5f, 0},    {-30.0f, 0}};
    for (const auto& [seconds, digit] : cases)
        EXPECT_EQ(Ham::DigitFor(seconds), digit) << seconds << " s left";

    // A frame far longer than the time left.
    Ham* ham = PlaceHam({0, 0.2f, 5});
    engine::Ref<Ham> handle(ham);
    ham->waitingTimer = 0.5f;
    // This takes the timer from 0.5 to below zero in one step. The ham must still show 0 after
    // that frame and be gone only after the next.
    engine::Engine::Frame(3.0f);
    ASSERT_TRUE(handle);
    EXPECT_EQ(ShownDigit(*ham), 0);
    engine::Engine::Frame(FRAME);
    EXPECT_FALSE(handle);
}

TEST_F(DogTest, AHamIsEatenAwayInTenSecondsOfEatingThenTheDogWandersAgain) {
    Dog* dog = AddDog({-2, 0, 0});
    StartCoordinator();
    Ham* ham = PlaceHam({0, 0.2f, 0});
    engine::Ref<Ham> handle(ham);
    Run(2.0);
    ASSERT_TRUE(dog->IsEating());
    // Part of the 2 s went into walking, so the rest of the meal is read from the ham. The two
    // runs below then end 0.1 s before and 0.1 s after its end.
    const float left = ham->eatingTimer;
    EXPECT_LT(left, Ham::EATING_SECONDS);
    EXPECT_GT(left, Ham::EATING_SECONDS - 2.0f);
    Run(left - 0.1);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(dog->IsEating());
    Run(0.2);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(dog->IsEating());
    EXPECT_TRUE(Bool(*dog, "idle"));
    EXPECT_FALSE(Bool(*dog, "eat"));
    Run(7.1);  // the wander cycle is back: a step within 7 s
    EXPECT_EQ(dog->coroutinesThatCanBeStopped.empty(), false);
}

TEST_F(DogTest, ADogStandingByAPlacedHamEatsItInTheFrameItIsDrawn) {
    Dog* dog = AddDog({0, 0, 0});
    StartCoordinator();
    // About 0.78 away on the ground, near enough to eat without walking first.
    Ham* ham = PlaceHam({0.6f, 0.3f, 0.5f});
    engine::Engine::Frame(FRAME);
    EXPECT_TRUE(dog->IsEating());
    EXPECT_EQ(ham->dog.Get(), dog);
}

TEST_F(DogTest, AnEatingOrHamBoundDogIsNotSentAtACatAndDoesNotBite) {
    // Without calm phases, only the ham can explain why the dog is passed over below.
    level->dogPauseAttackSeconds = 0;
    Dog* dog = AddDog({-3, 0, 0});
    CharactersManager* coordinator = StartCoordinator();
    // Nearly 11 units from the dog, so it is still on its way during the checks.
    PlaceHam({6, 0.2f, 6});
    engine::Engine::Frame(FRAME);
    ASSERT_TRUE(dog->IsEatingOrMovingToHam());
    EXPECT_EQ(coordinator->FindTheClosestDogFreeInAttackMood({0, 0, 0}), nullptr);
    dog->StartAttackingCat({0, 0, 0});
    EXPECT_TRUE(dog->IsEatingOrMovingToHam());
    coordinator->DogCatCollide(dog, cat);
    EXPECT_FALSE(cat->flying);
    EXPECT_EQ(Plays("bark"), 0);
}

}  // namespace
