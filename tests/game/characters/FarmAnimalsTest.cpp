/*
 * Checks how the farm animals wander, and what stops or restarts them: milking, a split navmesh, a
 * fence out of reach or a speed of zero. Most tests count wander steps by watching movePosition
 * from frame to frame and compare the count with the 3 to 7 s between steps. Windows a little over
 * 7 s are long enough for one step to be due. The navmesh tests put a wall along x = 0 and check
 * that targets stay on the character's side. The last test compares the animation phases of cows
 * and sheep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/BlackSheep.h"
#include "game/characters/Camel.h"
#include "game/characters/CatFemale.h"
#include "game/characters/Cow.h"
#include "game/characters/WanderPoint.h"
#include "tests/game/characters/FarmTestSupport.h"

namespace {

using farm_test::FarmFixture;

class FarmAnimalsTest : public FarmFixture {
  protected:
    BlackSheep* AddBlackSheep(const glm::vec3& position) {
        engine::GameObject* object =
            engine::CreateGameObject("BlackSheep", &container->GetTransform());
        object->SetTag(CharactersManager::MILKABLE_TAG);
        object->GetTransform().SetPosition(position);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetTrigger(true);
        trigger->SetSize(glm::vec3(1.0f));
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        engine::Animator* animator = AddAnimator(*object);
        auto* sheep = object->AddComponent<BlackSheep>();
        sheep->wander.animator = animator;
        sheep->wander.aiPath = AddAgent(*object, animator);
        sheep->rb = body;
        sheep->animator = animator;
        // The sheep gets its first frame before CancelInvoke, so calls it schedules at its start
        // are cancelled too. The stock is set last, and nothing scheduled then changes it.
        engine::Engine::Frame(FRAME);
        sheep->CancelInvoke();  // the test owns the stock
        sheep->milkBottles = 18;
        return sheep;
    }
    // Wander steps taken over `seconds`: new targets handed to the agent.
    static int StepsOver(WanderCycle& wander, double seconds) {
        int steps = 0;
        glm::vec3 last = wander.movePosition;
        for (double t = 0.0; t < seconds; t += FRAME) {
            engine::Engine::Frame(FRAME);
            // Only a changed target counts, so a step that leaves the target where it was goes
            // unseen, and two changes within one frame count as one.
            if (wander.movePosition != last) ++steps;
            last = wander.movePosition;
        }
        return steps;
    }
    // A farm whose graph is cut in two by a wall along x = 0.
    static void BuildSplitNavMesh() {
        engine::NavMeshSource source;
        source.min = glm::vec2(-12.0f);
        source.max = glm::vec2(12.0f);
        // The wall runs 30 along z while the ground spans 24, so no path leads around its ends.
        source.boxes.push_back({{0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 30.0f}, 0.0f});
        engine::NavMesh::SetCurrent(engine::NavMesh::Build(source));
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(engine::NavMesh::Current(), nullptr);
    }
};

TEST_F(FarmAnimalsTest, ABlackSheepFreezesWhileMilkedAndKeepsOneCycleAfterward) {
    BlackSheep* sheep = AddBlackSheep({3, 0, 0});
    // Repeated because each thaw starts the wandering again: if the old cycle were not ended, one
    // more would pile up per round.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        cat->SelectMilkable(sheep);
        cat->GetTransform().SetPosition(sheep->GetTransform().GetPosition());
        Run(0.05);
        ASSERT_TRUE(cat->milking);
        sheep->milkBottles = 1000;  // enough for the whole wait
        EXPECT_TRUE(sheep->IsFrozen());
        EXPECT_FALSE(sheep->wander.aiPath->GetCanMove());
        EXPECT_FALSE(sheep->wander.moving);
        EXPECT_FALSE(sheep->animator->GetBool(BlackSheep::ANIMATOR_WALK_PARAM));
        EXPECT_EQ(sheep->rb->GetConstraints(), engine::RigidbodyConstraints::FreezeAll);
        const glm::vec3 milkedAt = sheep->GetTransform().GetPosition();
        // 8 s is longer than the longest wait of 7 s, so zero steps means the cycle is halted and
        // not merely between steps.
        EXPECT_EQ(StepsOver(sheep->wander, 8.0), 0);
        EXPECT_EQ(sheep->GetTransform().GetPosition(), milkedAt);

        cat->GetTransform().SetPosition({-8, 0, -8});
        Run(0.05);
        EXPECT_FALSE(sheep->IsFrozen());
        EXPECT_EQ(sheep->rb->GetConstraints(), engine::RigidbodyConstraints::None);
        sheep->milkBottles = 18;
    }
    // Six milkings later, still one cycle: a step every 3 to 7 s.
    const int steps = StepsOver(sheep->wander, 28.0);
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 9);
}

TEST_F(FarmAnimalsTest, ARefusedMilkingLeavesTheBlackSheepWandering) {
    BlackSheep* sheep = AddBlackSheep({3, 0, 0});
    sheep->milkBottles = 25;  // at its thunder threshold
    cat->SelectMilkable(sheep);
    cat->GetTransform().SetPosition(sheep->GetTransform().GetPosition());
    Run(0.05);
    EXPECT_FALSE(cat->milking);
    EXPECT_FALSE(sheep->IsFrozen());
    // The sheep must still be on its normal cycle, whose longest wait of 7 s fits into this
    // window.
    EXPECT_GE(StepsOver(sheep->wander, 7.5), 1);
}

TEST_F(FarmAnimalsTest, WanderTargetsAreReachableGraphPoints) {
    BuildSplitNavMesh();
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    WanderCycle wander;
    const glm::vec3 from(-5.0f, 0.0f, 2.0f);
    // The points are random, so one draw would prove little; fifty make a target across the wall
    // very likely to show up.
    for (int draw = 0; draw < 50; ++draw) {
        wander.ChangeMovePosition(from);
        const glm::vec3 target = wander.movePosition;
        EXPECT_LT(target.x, 0.0f) << "a point across the wall";
        // With a search radius of only 1 cm, a hit means that the target itself lies on the mesh.
        const auto onMesh = mesh->SamplePosition(target, 0.01f);
        ASSERT_TRUE(onMesh.has_value());
        EXPECT_TRUE(mesh->IsPathPossible(from, target));
    }
}

TEST_F(FarmAnimalsTest, WithNoReachablePointTheCharacterStaysAndDrawsAgainNextStep) {
    BuildSplitNavMesh();
    // The fence holds only the half across the wall.
    SetFence({{1.0f, 0, -10.0f}, {1.0f, 0, 10.0f}, {10.0f, 0, 10.0f}, {10.0f, 0, -10.0f}});
    const glm::vec3 from(-5.0f, 0.0f, 2.0f);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(WanderPoint::Draw(from).has_value());
    // Draw has to give up after a bounded search; the limit catches one that keeps trying for a
    // point that cannot exist.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    WanderCycle wander;
    wander.ChangeMovePosition(from);
    // When no point is found the target becomes the character's own position, so it stays put
    // instead of heading for an old target.
    EXPECT_EQ(wander.movePosition, from);

    // A camel on that side keeps its cycle: once the fence takes its side in,
    // its next step walks.
    engine::GameObject* object = engine::CreateGameObject("Camel", &container->GetTransform());
    object->GetTransform().SetPosition(from);
    auto* camel = object->AddComponent<Camel>();
    camel->wander.aiPath = AddAgent(*object, nullptr);
    engine::Engine::Frame(FRAME);
    // Just over the longest wait, so at least one step has come up and found no point. The camel's
    // target must still be where it stands.
    Run(7.1);
    EXPECT_LT(glm::distance(camel->wander.movePosition, camel->GetTransform().GetPosition()),
              0.01f);
    const glm::vec3 stayed = camel->wander.movePosition;
    SetFence({{-10.0f, 0, -10.0f}, {-10.0f, 0, 10.0f}, {10.0f, 0, 10.0f}, {10.0f, 0, -10.0f}});
    Run(7.1);
    EXPECT_NE(camel->wander.movePosition, stayed);
    // The fence now covers both halves, but the wall still cuts off the right one.
    EXPECT_LT(camel->wander.movePosition.x, 0.0f);
}

TEST_F(FarmAnimalsTest, AFemaleCatWithSpeed0NeverMoves) {
    // Speed 1 is the control: it shows that 7.5 s is enough for a step, so the zero count at speed
    // 0 means something.
    for (const float speed : {0.0f, 1.0f}) {
        engine::GameObject* object = engine::CreateGameObject("FemaleCat");
        object->SetTag(CharactersManager::CAT_FEMALE_TAG);
        auto* female = object->AddComponent<CatFemale>();
        female->speed = speed;
        female->wander.aiPath = AddAgent(*object, nullptr);
        const int steps = StepsOver(female->wander, 7.5);
        EXPECT_EQ(steps > 0, speed != 0.0f) << "speed " << speed;
        engine::Destroy(object);
        engine::Engine::Frame(FRAME);
    }
}

TEST_F(FarmAnimalsTest, CowsAndSheepStartTheirAnimationAtARandomPhase) {
    std::vector<float> phases;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::CreateGameObject("Cow");
        engine::Animator* animator = AddAnimator(*object);
        animator->AddState({"idle", 2.0f, true});
        auto* cow = object->AddComponent<Cow>();
        cow->animator = animator;
        engine::GameObject* sheepObject = engine::CreateGameObject("Sheep");
        engine::Animator* sheepAnimator = AddAnimator(*sheepObject);
        sheepAnimator->AddState({"idle", 2.0f, true});
        sheepObject->AddComponent<Sheep>()->animator = sheepAnimator;
        engine::Engine::Frame(FRAME);
        engine::Engine::Frame(FRAME);
        // Each animator is read after the same two frames, so differences in phase come from where
        // the animation started and not from how long it played.
        phases.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
        phases.push_back(sheepAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
    std::sort(phases.begin(), phases.end());
    // If eight phases were spread evenly at random over a whole cycle, all of them would fall
    // within 0.1 less than once in a million runs.
    EXPECT_GT(phases.back() - phases.front(), 0.1f);
}

}  // namespace
