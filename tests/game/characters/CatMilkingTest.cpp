/*
 * Checks how the cat reaches an animal, milks it in steps and stops, and also how it is shocked,
 * sits down and registers as the player's cat. Milking needs both a selected animal and a trigger
 * contact with it, and either may come first. From then on a step every 0.25 s credits the level
 * and takes bottles from the animal. The tests read the counters shortly before and after a step
 * is due, so the run lengths matter. Rows of a table share one level, so each row clears up after
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/ui/ClipNames.h"
#include "tests/game/characters/CatTestSupport.h"

using cat_test::CatFixture;

namespace {

class CatMilkingTest : public CatFixture {};

// The limit of 1.0 to the nearer spot is inclusive. From (3, 0, 0) the right spot is 2.8 away and
// the left 3.2, so the right one wins; from (0, 0, 5) both are equally far and the left one is
// taken.
TEST_F(CatMilkingTest, TheMilkingSpotIsBesideTheAnimalUnlessTheCatIsAlreadyClose) {
    // The animal faces +Z, so its right is +X: the spots are (0.2, 0, 0) and
    // (-0.2, 0, 0), and a cat straight behind the left spot measures its
    // distance along Z alone.
    Sheep* sheep = AddSheep(glm::vec3(0.0f), 6);
    struct Case {
        const char* name;
        glm::vec3 cat;
        glm::vec3 target;
    };
    const Case cases[] = {
        {"0.9 from the left spot: the animal itself", {-0.2f, 0.0f, -0.9f}, {0.0f, 0.0f, 0.0f}},
        {"exactly 1.0: the animal itself", {-0.2f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}},
        {"1.1: the left spot", {-0.2f, 0.0f, -1.1f}, {-0.2f, 0.0f, 0.0f}},
        {"nearer the right side: the right spot", {3.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}},
        {"a tie: the left spot", {0.0f, 0.0f, 5.0f}, {-0.2f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that the position check is what starts the walk and not the selection.
        cat->selectedMilkable = sheep;
        cat->GetTransform().SetPosition(c.cat);
        cat->CheckSelectedMilkablePosition();
        EXPECT_TRUE(cat->movingToMilkable);
        EXPECT_TRUE(cat->moving);
        const glm::vec3 destination = Destination();
        EXPECT_NEAR(destination.x, c.target.x, 1e-5f);
        EXPECT_NEAR(destination.z, c.target.z, 1e-5f);
    }

    // With nothing selected the cat's own position is returned, so a caller gets a target that
    // moves it nowhere.
    cat->UnselectMilkable();
    cat->GetTransform().SetPosition(glm::vec3(7.0f, 0.0f, 1.0f));
    EXPECT_EQ(cat->GetMilkablePosition(), glm::vec3(7.0f, 0.0f, 1.0f));
}

// The level's gain follows milkQuantity, while the animal loses 2 per step in both rows. Two steps
// under a mushroom credit 8 and still take the stock from 10 to 6.
TEST_F(CatMilkingTest, EachStepCreditsTheLevelAndTakesTwoFromTheAnimal) {
    struct Case {
        const char* name;
        int milkQuantity;
    };
    const Case cases[] = {{"plain milk", 2}, {"under a mushroom", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::milkQuantity = c.milkQuantity;
        manager->myCatBottles = 0;
        manager->milkAnimations.clear();
        audio->Clear();
        vibrator->Clear();
        // Ten bottles are enough for the steps run here and stay below the 20 at which an animal
        // refuses.
        Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 10);
        SelectAndEnter(sheep);
        ASSERT_TRUE(cat->milking);

        Run(0.2);  // the first bottle comes 0.25 s after milking began
        EXPECT_EQ(manager->myCatBottles, 0);
        EXPECT_EQ(sheep->milkBottles, 10);
        EXPECT_TRUE(manager->milkAnimations.empty());

        // Reaches 0.3 s, just past the first step. The later run of 0.25 s reaches 0.55 s, past
        // the second step at 0.5 s and short of the third at 0.75 s.
        Run(0.1);
        EXPECT_EQ(manager->myCatBottles, c.milkQuantity);
        EXPECT_EQ(sheep->milkBottles, 8);
        ASSERT_EQ(manager->milkAnimations.size(), 1u);
        EXPECT_EQ(manager->milkAnimations[0], cat->GetTransform().GetPosition());
        EXPECT_EQ(OneShots(VibrationController::SHORT_MILLISECONDS), 1);
        EXPECT_EQ(Plays(ClipNames::DRINK), 1);

        Run(0.25);
        EXPECT_EQ(manager->myCatBottles, 2 * c.milkQuantity);
        EXPECT_EQ(sheep->milkBottles, 6);
        EXPECT_EQ(manager->milkAnimations.size(), 2u);
        EXPECT_EQ(OneShots(VibrationController::SHORT_MILLISECONDS), 2);
        EXPECT_EQ(Plays(ClipNames::DRINK), 2);

        cat->StopMilking();
        // The cat must be away from this spot before the next row puts a new sheep there.
        // Otherwise it would touch that sheep before selecting it.
        cat->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
        engine::Destroy(&sheep->GetGameObject());
        Run(0.1);
    }
}

// Four bottles last for two steps. The second one credits its bottles and plays its sound before
// it ends the milking and lowers the level's count of animals.
TEST_F(CatMilkingTest, TheStepThatEmptiesTheAnimalStillShowsItsBottleAndEndsMilking) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 4);
    // Set after the sheep is added, so the count starts from a known 1 whatever the sheep's start
    // did to it.
    manager->milkables = 1;
    SelectAndEnter(sheep);

    Run(0.3);
    EXPECT_EQ(manager->myCatBottles, 2);
    EXPECT_TRUE(cat->milking);
    Run(0.25);
    EXPECT_EQ(manager->myCatBottles, 4);
    EXPECT_EQ(manager->milkAnimations.size(), 2u);
    EXPECT_EQ(Plays(ClipNames::DRINK), 2);
    EXPECT_FALSE(cat->milking);
    EXPECT_FALSE(cat->selectedMilkable);
    EXPECT_EQ(manager->milkables, 0);

    // Long enough for two more steps, so a timer left running would show up in the count.
    Run(0.5);
    EXPECT_EQ(manager->myCatBottles, 4);
    EXPECT_TRUE(cat->touchingMilkables.empty()) << "the removed animal's handle is dropped";
}

// The first milking starts at 0 s and is stopped at 0.1 s, which leaves its step due at 0.25 s. A
// restart at 0.1 s has its own steps at 0.35 s and 0.6 s. The checks at 0.3, 0.4 and 0.65 s
// therefore expect 0, 2 and 4 bottles; an old step that still paid would show at 0.3 s.
TEST_F(CatMilkingTest, NoStepCreditsAMilkingThatHasEndedOrBeenRestarted) {
    struct Case {
        const char* name;
        bool reselectSame;  // else another animal, not touched, is selected
    };
    const Case cases[] = {{"the same animal again", true}, {"another animal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->myCatBottles = 0;
        Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
        Sheep* other = AddSheep(glm::vec3(-5.0f, 0.0f, 0.0f), 12, "Other");
        SelectAndEnter(sheep);

        Run(0.1);
        cat->StopMilking();  // a ground tap
        // The cat still stands in the first sheep, so choosing it again milks at once. The other
        // sheep is not touched, so choosing it just starts a walk.
        cat->SelectMilkable(c.reselectSame ? sheep : other);
        EXPECT_EQ(cat->milking, c.reselectSame);

        // The first milking's step would have come at 0.25 s.
        Run(0.2);
        EXPECT_EQ(manager->myCatBottles, 0);
        EXPECT_EQ(other->milkBottles, 12);
        // A restarted milking runs at one step every 0.25 s from its restart.
        Run(0.1);
        EXPECT_EQ(manager->myCatBottles, c.reselectSame ? 2 : 0);
        Run(0.25);
        EXPECT_EQ(manager->myCatBottles, c.reselectSame ? 4 : 0);
        EXPECT_EQ(sheep->milkBottles, c.reselectSame ? 8 : 12);

        cat->StopMilking();
        cat->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
        engine::Destroy(&sheep->GetGameObject());
        engine::Destroy(&other->GetGameObject());
        Run(0.1);
    }
}

// The second tap comes at 0.1 s. Two bottles at 0.3 s show that it did not restart the timer,
// since a restarted one would first pay at 0.35 s. Four at 0.55 s show that no second timer runs
// beside the first.
TEST_F(CatMilkingTest, TappingTheAnimalAlreadyMilkedKeepsOneMilking) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
    SelectAndEnter(sheep);
    Run(0.1);
    cat->SelectMilkable(sheep);
    cat->CheckSelectedMilkablePosition();
    EXPECT_TRUE(cat->milking);
    Run(0.2);
    EXPECT_EQ(manager->myCatBottles, 2);
    Run(0.25);
    EXPECT_EQ(manager->myCatBottles, 4);
}

TEST_F(CatMilkingTest, TouchingAnAnimalBeforeSelectingItMilksOnSelection) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
    cat->GetTransform().SetPosition(sheep->GetTransform().GetPosition());
    // Gives physics time to report the contact. Both sides record it although no milking starts,
    // and the later selection relies on that record to begin without another physics step.
    Run(0.05);
    ASSERT_EQ(cat->touchingMilkables.size(), 1u);
    EXPECT_FALSE(cat->milking);
    ASSERT_EQ(sheep->milkingCats.size(), 1u);

    cat->SelectMilkable(sheep);
    EXPECT_TRUE(cat->milking);
    EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_MILK_PARAM));
}

// The exit is noticed by physics after the cat has been moved away. It comes before the first step
// at 0.25 s, so no bottle is credited.
TEST_F(CatMilkingTest, LeavingTheTriggerEndsMilkingWithoutSitting) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
    SelectAndEnter(sheep);
    cat->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
    Run(0.05);
    EXPECT_FALSE(cat->milking);
    EXPECT_FALSE(cat->selectedMilkable);
    EXPECT_TRUE(cat->touchingMilkables.empty());
    EXPECT_TRUE(sheep->milkingCats.empty());
    // Longer than the three seconds after which an arrived cat sits down, so a sit order started
    // by the exit would be seen.
    Run(3.5);
    EXPECT_FALSE(cat->animator->GetBool(cat->ANIMATOR_SIT_PARAM));
    EXPECT_EQ(manager->myCatBottles, 0);
}

// An animal refuses from 20 bottles upwards and loses 10 by doing so: 20 becomes 10 and 22 becomes
// 12. With 19 the cat milks as usual.
TEST_F(CatMilkingTest, AFullAnimalShocksTheCatThroughItsRefusal) {
    struct Case {
        int bottles;
        bool refused;
        int after;
    };
    const Case cases[] = {{19, false, 19}, {20, true, 10}, {22, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottles);
        audio->Clear();
        vibrator->Clear();
        Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), c.bottles);
        SelectAndEnter(sheep);
        // Too short for a milking step, so a change in the stock can come from the refusal alone.
        Run(0.02);
        EXPECT_EQ(sheep->milkBottles, c.after);
        EXPECT_EQ(cat->milking, !c.refused);
        EXPECT_EQ(cat->steppingBack, c.refused);
        EXPECT_EQ(cat->ShouldNotMove(), c.refused);
        EXPECT_EQ(cat->lighning->IsActiveSelf(), c.refused);
        EXPECT_EQ(OneShots(VibrationController::MEDIUM_MILLISECONDS), c.refused ? 1 : 0);
        EXPECT_EQ(Plays(ClipNames::ELECTRIC), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_FALSE(cat->selectedMilkable);
            EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_SIT_PARAM));
            const glm::vec3 before = Destination();
            cat->SetMovePositionAndStartMoving(glm::vec3(3.0f, 0.0f, 3.0f));
            EXPECT_EQ(Destination(), before) << "a walk order during the shock is dropped";
            Run(1.0);
            EXPECT_FALSE(cat->steppingBack);
            EXPECT_FALSE(cat->lighning->IsActiveSelf());
        }
        cat->StopMilking();
        engine::Destroy(&sheep->GetGameObject());
        // What is left of the shock's push would carry the cat away from where the next line puts
        // it.
        cat->rigidBody->SetVelocity(glm::vec3(0.0f));
        cat->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
        Run(0.1);
    }
}

TEST_F(CatMilkingTest, TheShockPushesTheCatBackwards) {
    // Turning 90 degrees about Y takes the forward direction from +Z to +X, so the push of 50 must
    // point along -X. The small lift of 1 survives because the fixture's cat has no gravity.
    cat->GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));  // facing +X
    cat->StepBackAndSit();
    Run(0.05);
    const glm::vec3 velocity = cat->rigidBody->GetVelocity();
    EXPECT_NEAR(velocity.x, -50.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, 1.0f, 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
}

// A walk of one unit ends well within the first second, so the sit is due shortly after 3 s. The
// new walk at 3 s comes just before that, and the check at 4.5 s would find a sit that was not
// stopped.
TEST_F(CatMilkingTest, AnArrivalSitsTheCatThreeSecondsLaterUnlessANewWalkComes) {
    cat->SetMovePositionAndStartMoving(glm::vec3(1.0f, 0.0f, 0.0f));
    Run(1.0);
    EXPECT_FALSE(cat->moving);
    EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_IDLE_PARAM));
    Run(2.0);
    EXPECT_FALSE(cat->animator->GetBool(cat->ANIMATOR_SIT_PARAM));
    // Some 19 units take more than four seconds at a speed of 4.5, so the cat is still on its way
    // when checked.
    cat->SetMovePositionAndStartMoving(glm::vec3(1.0f, 0.0f, 20.0f));
    Run(1.5);
    EXPECT_FALSE(cat->animator->GetBool(cat->ANIMATOR_SIT_PARAM)) << "the pending sit was stopped";
    EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_WALK_PARAM));

    // Walking to an animal, an arrival is not an order to sit.
    cat->movingToMilkable = true;
    cat->SetMovePositionAndStartMoving(cat->GetTransform().GetPosition() +
                                       glm::vec3(0.5f, 0.0f, 0.0f));
    Run(4.0);
    EXPECT_TRUE(cat->moving);
    EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_WALK_PARAM));
    EXPECT_FALSE(cat->animator->GetBool(cat->ANIMATOR_SIT_PARAM));
}

TEST_F(CatMilkingTest, OnlyTheFirstPlayersCatRegisters) {
    EXPECT_EQ(MyCat::singleton.Get(), cat);
    MyCat* second = AddCat(glm::vec3(3.0f, 0.0f, 0.0f));
    // Fetched before the frame, because the second component is removed during it and its pointer
    // must not be used afterwards. The object itself stays.
    engine::GameObject* secondObject = &second->GetGameObject();
    engine::Engine::Frame(FRAME);
    EXPECT_EQ(MyCat::singleton.Get(), cat);
    EXPECT_EQ(secondObject->GetComponent<MyCat>(), nullptr);
    EXPECT_FALSE(secondObject->IsDestroyed());
}

}  // namespace
