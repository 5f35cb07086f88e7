/*
 * Lets the cat step in and out of a lizard's trigger sphere and checks the bite, the walk that
 * follows and the cat's dizziness. CatStepsIn and CatStepsOut move the cat directly and run 0.05 s
 * so that physics notices. Those short runs count towards the one second of a bite and the ten
 * seconds of dizziness, so the later waits allow for them.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/characters/Lizard.h"
#include "tests/game/characters/FarmTestSupport.h"

namespace {

using farm_test::FarmFixture;

class LizardTest : public FarmFixture {
  protected:
    void SetUp() override {
        FarmFixture::SetUp();
        engine::GameObject* object = engine::CreateGameObject("Lizard", &container->GetTransform());
        auto* reach = object->AddComponent<engine::SphereCollider>();
        reach->SetTrigger(true);
        reach->SetRadius(0.7f);
        engine::Animator* animator = AddAnimator(*object);
        lizard = object->AddComponent<Lizard>();
        lizard->wander.animator = animator;
        lizard->wander.aiPath = AddAgent(*object, animator);
        // The cat leaves before the first frame; otherwise it might be bitten before a test
        // begins.
        cat->GetTransform().SetPosition(FAR_AWAY);
        engine::Engine::Frame(FRAME);
    }

    // The cat steps into the lizard's reach (and is bitten at the next
    // physics step), then out again.
    void CatStepsIn() {
        // Measured from where the lizard is now, since it wanders. 0.3 is well inside the reach of
        // 0.7.
        cat->GetTransform().SetPosition(lizard->GetTransform().GetPosition() +
                                        glm::vec3(0.3f, 0.0f, 0.0f));
        Run(0.05);
    }
    void CatStepsOut() {
        cat->GetTransform().SetPosition(FAR_AWAY);
        Run(0.05);
    }
    // How often the wander target changes over `seconds`.
    int TargetChangesOver(double seconds) {
        int changes = 0;
        glm::vec3 last = lizard->wander.movePosition;
        for (double t = 0.0; t < seconds; t += FRAME) {
            engine::Engine::Frame(FRAME);
            if (lizard->wander.movePosition != last) ++changes;
            last = lizard->wander.movePosition;
        }
        return changes;
    }

    static constexpr glm::vec3 FAR_AWAY{8.0f, 0.0f, 8.0f};
    Lizard* lizard = nullptr;
};

TEST_F(LizardTest, ABiteTurnsTheLizardToTheCatAndItWalksOffASecondLater) {
    CatStepsIn();
    EXPECT_TRUE(cat->lizardDizziness);
    EXPECT_TRUE(lizard->IsBiting());
    EXPECT_TRUE(lizard->wander.animator->GetBool(Lizard::ANIMATOR_BITE_PARAM));
    EXPECT_NEAR(lizard->wander.aiPath->GetDestination().x, 0.3f, 1e-4f);
    Run(1.0);
    EXPECT_FALSE(lizard->IsBiting());
    EXPECT_TRUE(lizard->wander.moving);
    EXPECT_TRUE(lizard->wander.animator->GetBool(Lizard::ANIMATOR_WALK_PARAM));
}

TEST_F(LizardTest, ManyBitesInARowLeaveOneWanderCycle) {
    // A round takes 0.05 + 0.05 + 0.3 = 0.4 s, so the next bite comes before the second of the
    // last one is over. Endings that were not replaced would each start a wander cycle.
    for (int bite = 0; bite < 12; ++bite) {
        CatStepsIn();
        CatStepsOut();
        Run(0.3);
    }
    Run(1.1);
    // One cycle changes its target at most every 3 s (plus the bites' own
    // new targets, all over by now).
    EXPECT_LE(TargetChangesOver(30.0), 10);
}

TEST_F(LizardTest, ACatReEnteringWhileDizzyIsBittenAgainButNotMadeDizzier) {
    CatStepsIn();
    CatStepsOut();
    Run(5.0);
    ASSERT_TRUE(cat->lizardDizziness);
    cat->GetTransform().SetPosition(lizard->GetTransform().GetPosition() +
                                    glm::vec3(0.0f, 0.0f, -0.4f));
    Run(0.05);
    // The lizard bites again ...
    EXPECT_TRUE(lizard->IsBiting());
    EXPECT_TRUE(lizard->wander.animator->GetBool(Lizard::ANIMATOR_BITE_PARAM));
    // ... while the cat's dizziness keeps its speed and its first end.
    EXPECT_EQ(cat->moveSpeed, Cat::LIZARD_MOVE_SPEED);
    EXPECT_EQ(AgentSpeed(), Cat::LIZARD_MOVE_SPEED);
    CatStepsOut();
    // The first bite was 5.2 s ago, so this stops at 9.9 s, still dizzy, and the next run ends at
    // 10.2 s. Had the second bite restarted the dizziness, it would last until about 15 s.
    Run(10.0 - 5.0 - 0.2 - 0.1);
    EXPECT_TRUE(cat->lizardDizziness);
    Run(0.3);
    EXPECT_FALSE(cat->lizardDizziness);
    EXPECT_EQ(AgentSpeed(), Cat::defaultMoveSpeed);
}

}  // namespace
