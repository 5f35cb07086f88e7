/*
 * Checks what the things a cat runs into do to its speed, its walk target, its dizziness marker
 * and its milking. The tests call the cat's handlers by hand, run short frames so that timers
 * expire, and compare the agent's speed and destination with worked values. Several effects write
 * the same agent speed, so the order in which they begin and end decides the result. The fixture's
 * default speed of 4.5 and pepper speed of 9 are the base of the numbers here.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/characters/Cow.h"
#include "tests/game/characters/CatTestSupport.h"

using cat_test::CatFixture;

namespace {

class CatEffectsTest : public CatFixture {
  protected:
    // Stores the new collider in femaleTrigger, because the tests pass it to OnTriggerEnter and
    // OnTriggerExit themselves. A second call overwrites the pointer, so finish with one female
    // cat before adding the next.
    engine::GameObject* AddFemaleCat(const glm::vec3& position) {
        engine::GameObject* female = engine::CreateGameObject("FemaleCat");
        female->SetTag(CharactersManager::CAT_FEMALE_TAG);
        female->GetTransform().SetPosition(position);
        femaleTrigger = female->AddComponent<engine::BoxCollider>();
        femaleTrigger->SetTrigger(true);
        return female;
    }
    // Reports a gas hit straight to the cat, so no particle system has to run. Each call leaves a
    // new gas object in the scene.
    void GasHits() {
        engine::GameObject* gas = engine::CreateGameObject("Gas");
        gas->SetTag(Cow::GAS_TAG);
        cat->OnParticleCollision(*gas);
    }
    engine::BoxCollider* femaleTrigger = nullptr;
};

// Follows one clock: bite at 0 s, pepper at 5 s, second bite at 8.02 s. The pepper clears the
// first bite's flag but not its 10 s timer, and that timer then ends the second bite.
TEST_F(CatEffectsTest, ALizardBiteOutlivesAPepperAndEndsALaterBite) {
    cat->OnLizardCollide();
    EXPECT_TRUE(cat->lizardDizziness);
    EXPECT_TRUE(cat->dizzinessObject);
    EXPECT_EQ(cat->dizzinessObject->GetTransform().GetParent(), &cat->head->GetTransform());
    EXPECT_EQ(cat->moveSpeed, 1.5f);
    EXPECT_EQ(AgentSpeed(), 1.5f);

    Run(5.0);
    cat->SelectPepper();
    EXPECT_FALSE(cat->lizardDizziness);
    EXPECT_EQ(AgentSpeed(), 9.0f);
    // The flag falls at once, while the marker is looked for after two more frames.
    Run(0.02);
    EXPECT_FALSE(cat->dizzinessObject);

    Run(3.0);
    cat->OnLizardCollide();  // the pepper still runs
    EXPECT_EQ(AgentSpeed(), 1.5f);
    // The clock reads 9.92 s here and 10.12 s after the next run. Ten seconds counted from the
    // second bite would end at 18.02 s, so the change seen in between comes from the first timer.
    Run(1.9);
    EXPECT_TRUE(cat->lizardDizziness);
    Run(0.2);  // the first bite's 10 s are over
    EXPECT_FALSE(cat->lizardDizziness);
    EXPECT_EQ(cat->moveSpeed, Cat::defaultMoveSpeed);
    EXPECT_EQ(AgentSpeed(), Cat::defaultMoveSpeed);
    Run(0.02);
    EXPECT_FALSE(cat->dizzinessObject);

    // The pepper ends while the cat is dizzy again: the dizzy speed stays.
    cat->OnLizardCollide();
    cat->StopPepper();
    EXPECT_EQ(AgentSpeed(), 1.5f);
}

TEST_F(CatEffectsTest, TheSpeedChangesOfEffectsOnlyUndoAnExactHalf) {
    struct Case {
        const char* name;
        float defaultSpeed;
        bool pepper;
        float inLove;       // agent speed while with the female cat
        float afterLove;    // after leaving her
        float afterPepper;  // after the pepper's end (or unchanged without one)
    };
    const Case cases[] = {
        {"default speed", 4.5f, false, 2.25f, 4.5f, 4.5f},
        {"pepper: 4.5 is not the pepper's whole-number half", 4.5f, true, 4.5f, 4.5f, 4.5f},
        {"after an easy duel the half is 1.75", 3.5f, false, 2.25f, 2.25f, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cat::defaultMoveSpeed = c.defaultSpeed;
        // The speeds are set apart from the default so that the third row starts with an agent at
        // 4.5 while the default is 3.5.
        cat->moveSpeed = 4.5f;
        cat->aiPath->SetMaxSpeed(4.5f);
        if (c.pepper) cat->SelectPepper();
        engine::GameObject* female = AddFemaleCat(glm::vec3(6.0f, 0.0f, 0.0f));
        cat->OnTriggerEnter(*femaleTrigger);
        EXPECT_TRUE(cat->inLoveObject);
        EXPECT_EQ(AgentSpeed(), c.inLove);
        EXPECT_EQ(Destination(), glm::vec3(6.0f, 0.0f, 0.0f));
        cat->OnTriggerEnter(*femaleTrigger);  // already in love: nothing more
        EXPECT_EQ(AgentSpeed(), c.inLove);
        cat->OnTriggerExit(*femaleTrigger);
        EXPECT_EQ(AgentSpeed(), c.afterLove);
        if (c.pepper) cat->StopPepper();
        EXPECT_EQ(AgentSpeed(), c.pepper ? c.defaultSpeed : c.afterPepper);
        engine::Destroy(female);
        // Lets the removals take effect, so the next row starts without a marker or a female cat.
        Run(0.02);
        EXPECT_FALSE(cat->inLoveObject);
    }
}

// Meeting her clears the selection at once but leaves the milking flag up. The step due at 0.25 s
// finds no selected animal, lowers the flag and moves no bottles.
TEST_F(CatEffectsTest, TheFemaleCatTakesTheCatOffItsAnimal) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
    SelectAndEnter(sheep);
    AddFemaleCat(glm::vec3(9.0f, 0.0f, 0.0f));
    cat->OnTriggerEnter(*femaleTrigger);
    EXPECT_FALSE(cat->selectedMilkable);
    EXPECT_TRUE(cat->milking) << "the next milking step notices";
    Run(0.3);
    EXPECT_FALSE(cat->milking);
    EXPECT_EQ(manager->myCatBottles, 0);
    EXPECT_EQ(sheep->milkBottles, 12);
}

// The gas reflects the destination through the cat's position. With the cat at the origin that is
// a change of sign: (4, 0, 2) becomes (-4, 0, -2), and the end of the gas turns it back.
TEST_F(CatEffectsTest, CowGasMirrorsWalksForFourSeconds) {
    struct Case {
        const char* name;
        float defaultSpeed;
        bool tapDuringGas;
        float duringGas;
        float afterGas;
    };
    const Case cases[] = {
        {"halved and doubled back", 4.5f, false, 2.25f, 4.5f},
        {"a tap resets the speed; not doubled at the end", 4.5f, true, 4.5f, 4.5f},
        {"a default of 3.5 makes 2.25 not a half", 3.5f, false, 2.25f, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cat::defaultMoveSpeed = c.defaultSpeed;
        cat->moveSpeed = 4.5f;
        cat->GetTransform().SetPosition(glm::vec3(0.0f));
        const glm::vec3 target(4.0f, 0.0f, 2.0f);
        cat->SetMovePositionAndStartMoving(target);
        cat->aiPath->SetCanMove(false);  // keep the cat where the mirror is taken

        GasHits();
        EXPECT_TRUE(cat->cowGasDizziness);
        EXPECT_TRUE(cat->dizzinessObject);
        EXPECT_EQ(Destination(), glm::vec3(-4.0f, 0.0f, -2.0f));
        EXPECT_EQ(AgentSpeed(), 2.25f);
        GasHits();  // already dizzy: nothing more
        EXPECT_EQ(AgentSpeed(), 2.25f);

        // A walk ordered under gas is reflected too, so (0, 0, 3) is stored as (0, 0, -3). It also
        // puts the speed back to 4.5, which is no longer the half of 2.25, so the end of the gas
        // leaves it alone.
        if (c.tapDuringGas) {
            cat->SetMovePositionAndStartMoving(glm::vec3(0.0f, 0.0f, 3.0f));
            cat->aiPath->SetCanMove(false);
            EXPECT_EQ(Destination(), glm::vec3(0.0f, 0.0f, -3.0f));
        }
        EXPECT_EQ(AgentSpeed(), c.duringGas);
        // The two runs stop at 3.9 s and 4.1 s, on either side of the four seconds.
        Run(3.9);
        EXPECT_TRUE(cat->cowGasDizziness);
        Run(0.2);
        EXPECT_FALSE(cat->cowGasDizziness);
        EXPECT_EQ(AgentSpeed(), c.afterGas);
        EXPECT_EQ(Destination(), c.tapDuringGas ? glm::vec3(0.0f, 0.0f, 3.0f) : target);
        Run(0.02);
        EXPECT_FALSE(cat->dizzinessObject);
    }
}

// During a shock the destination is not reflected, yet the speed is still halved. No walk was
// ordered before, so the agent has its starting speed of 1 and not the cat's 4.5.
TEST_F(CatEffectsTest, GasDuringAShockStillHalvesTheSpeed) {
    cat->StepBackAndSit();
    const glm::vec3 before = Destination();
    GasHits();
    EXPECT_EQ(Destination(), before);
    EXPECT_EQ(AgentSpeed(), 0.5f) << "the agent's own speed of 1, halved";
}

// Both targets fit 100 times the offset from contact to cat, at a height of 50, read as a point in
// the scene. For the second row (10, 0, 10) - (9, 0, 10) = (1, 0, 0) gives (100, 50, 0), not a
// point relative to the cat. A contact at the cat itself gives a zero offset, which leaves (0, 50,
// 0).
TEST_F(CatEffectsTest, AThrowFliesAwayFromTheContactWithoutTheAgent) {
    struct Case {
        const char* name;
        glm::vec3 cat;
        glm::vec3 contact;
        glm::vec3 target;
    };
    const Case cases[] = {
        {"contact at the cat", {3.0f, 0.0f, 4.0f}, {3.0f, 0.0f, 4.0f}, {0.0f, 50.0f, 0.0f}},
        {"contact just left of the cat",
         {10.0f, 0.0f, 10.0f},
         {9.0f, 0.0f, 10.0f},
         {100.0f, 50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cat->GetTransform().SetPosition(c.cat);
        cat->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Switches the collider back on after the previous row's throw. It also turns gravity on,
        // which would bend the measured line, hence the next call.
        cat->StartFalling();
        cat->rigidBody->SetUseGravity(false);
        // A walk, a pepper and a lizard bite are running when the cat is hit.
        cat->SetMovePositionAndStartMoving(c.cat + glm::vec3(0.0f, 0.0f, 30.0f));
        cat->SelectPepper();
        // The bite has to follow the pepper, since taking a pepper ends a bite.
        cat->OnLizardCollide();
        GasHits();

        cat->StartFlying(c.contact, 1.8f);
        EXPECT_TRUE(cat->flying);
        EXPECT_TRUE(cat->ShouldNotMove());
        EXPECT_FALSE(cat->lizardDizziness);
        EXPECT_FALSE(cat->cowGasDizziness);
        EXPECT_EQ(cat->moveSpeed, Cat::defaultMoveSpeed);
        EXPECT_EQ(AgentSpeed(), Cat::defaultMoveSpeed);
        EXPECT_FALSE(cat->rigidBody->GetUseGravity());
        EXPECT_FALSE(cat->boxCollider->IsEnabled());
        EXPECT_EQ(DefaultVibrations(), 1);
        vibrator->Clear();

        Run(1.0);
        const glm::vec3 direction = glm::normalize(c.target - c.cat);
        const glm::vec3 midway = cat->GetTransform().GetPosition();
        // The length of the cross product with a unit vector is the distance from the line, so the
        // cat may stray by less than 0.05.
        EXPECT_LT(glm::length(glm::cross(midway - c.cat, direction)), 0.05f)
            << "the cat leaves the line to its flight target only if something else moves it";
        EXPECT_NE(cat->GetTransform().GetEulerAngles().x, 0.0f) << "it spins about X";

        // A walk order in mid-flight must neither bend the path nor shorten it: the cat still
        // stops 9 * 1.8 = 16.2 from its start.
        cat->SetMovePositionAndStartMoving(c.cat);
        Run(1.0);
        EXPECT_FALSE(cat->flying);
        const glm::vec3 stop = cat->GetTransform().GetPosition();
        EXPECT_NEAR(glm::distance(stop, c.cat), 9.0f * 1.8f, 0.1f);
        EXPECT_LT(glm::length(glm::cross(stop - c.cat, direction)), 0.05f);
        Run(1.0);
        EXPECT_EQ(cat->GetTransform().GetPosition(), stop) << "it hangs until its respawn";
        EXPECT_FALSE(cat->boxCollider->IsEnabled());
    }
}

TEST_F(CatEffectsTest, AThrowEndsMilkingContactsAndTheRespawnDropsTheCat) {
    Sheep* sheep = AddSheep(glm::vec3(5.0f, 0.0f, 0.0f), 12);
    SelectAndEnter(sheep);
    // Stopping the milking keeps the contact, so touchingMilkables still holds the sheep when the
    // throw has to clear it.
    cat->StopMilking();
    cat->StartFlying(glm::vec3(5.0f, 0.0f, -1.0f), 1.8f);
    EXPECT_TRUE(cat->touchingMilkables.empty());
    // The cat's own list is empty as soon as the throw starts; the sheep's list is checked after
    // some frames.
    Run(0.1);
    EXPECT_TRUE(sheep->milkingCats.empty());

    Run(2.0);
    cat->StartFalling();
    EXPECT_TRUE(cat->rigidBody->GetUseGravity());
    EXPECT_TRUE(cat->boxCollider->IsEnabled());
    EXPECT_TRUE(cat->animator->GetBool(cat->ANIMATOR_IDLE_PARAM));
}

TEST_F(CatEffectsTest, TheDizzinessMarkerSpinsAboutItsUpAxis) {
    cat->OnLizardCollide();
    Run(0.02);
    engine::GameObject* marker = cat->dizzinessObject.Get();
    ASSERT_NE(marker, nullptr);
    const float before = marker->GetTransform().GetEulerAngles().y;
    // Ten frames of 0.01 s turn the marker by 20 degrees, which is 200 degrees per second.
    RunFrames(10, FRAME);
    const float after = marker->GetTransform().GetEulerAngles().y;
    EXPECT_NEAR(after - before, 20.0f, 0.5f);
}

}  // namespace
