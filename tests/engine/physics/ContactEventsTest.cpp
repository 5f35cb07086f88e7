/*
 * Checks which enter and exit callbacks touching colliders cause, which objects hear them, and how
 * solid shapes are pushed apart. Tests place boxes and spheres with the fixture's helpers, attach
 * a log to the objects of interest before the first contact, then call Step and compare the
 * recorded events with an exact list. New pairs are found during a step, while an exit can also
 * come straight from the call that switches a collider or its object off, so where Step is called
 * matters to the result.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using namespace physics_test;

class ContactEventsTest : public PhysicsFixture {};

TEST_F(ContactEventsTest, LongOverlapGivesOneEnterAndOneExitOnEachSide) {
    struct Case {
        const char* name;
        bool trigger;
        bool bodyOnMover;
    };
    // A mover slides through a volume over many steps, then leaves it.
    const Case cases[] = {{"trigger, body", true, true},
                          {"trigger, no body at all", true, false},
                          {"solid, body", false, true}};
    // Each case is built 20 m further along z, as the shapes of the earlier cases stay in the
    // scene.
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* volume = Box("Volume", {0, 0, z}, {4, 4, 4}, c.trigger);
        engine::GameObject* mover = Sphere("Mover", {-3, 0, z}, 0.5f);
        if (c.bodyOnMover) Body(mover)->SetKinematic(true);
        EventLog* volumeLog = Log(volume);
        EventLog* moverLog = Log(mover);
        const std::string kind = c.trigger ? "Trigger" : "Collision";
        // Moves from x = -3 to 3 in steps of 0.05. Box and sphere overlap while x is within 2 +
        // 0.5 of the centre, so the pair lives for about 100 steps and must not repeat its enter.
        for (int i = 0; i <= 120; ++i) {
            mover->GetTransform().SetPosition({-3.0f + 0.05f * i, 0.0f, z});
            Step();
        }
        EXPECT_EQ(volumeLog->events,
                  (std::vector<std::string>{kind + "Enter:Mover", kind + "Exit:Mover"}));
        EXPECT_EQ(moverLog->events,
                  (std::vector<std::string>{kind + "Enter:Volume", kind + "Exit:Volume"}));
        z += 20.0f;
    }
}

TEST_F(ContactEventsTest, StaticSolidPairsNeverReport) {
    engine::GameObject* a = Box("A", {0, 0, 0}, {2, 2, 2});
    engine::GameObject* b = Box("B", {1, 0, 0}, {2, 2, 2});
    EventLog* logA = Log(a);
    EventLog* logB = Log(b);
    Step(10);
    EXPECT_TRUE(logA->events.empty());
    EXPECT_TRUE(logB->events.empty());
}

TEST_F(ContactEventsTest, SwitchingAColliderOffSendsTheExitsAtOnceAndThenNothing) {
    engine::GameObject* trigger = Sphere("Trigger", {0, 0, 0}, 1.0f, true);
    engine::GameObject* cat = Box("Cat", {0.5f, 0, 0}, {1, 1, 1});
    Body(cat);
    EventLog* triggerLog = Log(trigger);
    EventLog* catLog = Log(cat);
    Step();
    ASSERT_EQ(catLog->events, std::vector<std::string>{"TriggerEnter:Trigger"});

    trigger->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    // No Step lies between the switch-off and this check: the exits are sent from within
    // SetEnabled.
    EXPECT_EQ(catLog->events,
              (std::vector<std::string>{"TriggerEnter:Trigger", "TriggerExit:Trigger"}));
    EXPECT_EQ(triggerLog->events,
              (std::vector<std::string>{"TriggerEnter:Cat", "TriggerExit:Cat"}));
    Step(20);
    EXPECT_EQ(catLog->events.size(), 2u);
    EXPECT_EQ(triggerLog->events.size(), 2u);

    // Back on while still overlapping: a fresh pair.
    trigger->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(catLog->Count("TriggerEnter:Trigger"), 2);
}

TEST_F(ContactEventsTest, DeactivatingAnObjectSendsItsExits) {
    engine::GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // Starts exactly on the ground: its lowest point and the ground's top are both at y = 0, so
    // touching is enough for a contact.
    engine::GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(ball, true);
    EventLog* groundLog = Log(ground);
    Step(5);
    ASSERT_EQ(groundLog->events, std::vector<std::string>{"CollisionEnter:Ball"});
    ball->SetActive(false);
    EXPECT_EQ(groundLog->events,
              (std::vector<std::string>{"CollisionEnter:Ball", "CollisionExit:Ball"}));
    Step(5);
    EXPECT_EQ(groundLog->events.size(), 2u);
}

TEST_F(ContactEventsTest, DestroyedObjectSendsExitsOnceAndThePairIsGone) {
    engine::GameObject* milkable = Box("Cow", {0, 0, 0}, {2, 2, 2}, true);
    engine::GameObject* cat = Sphere("Cat", {0.5f, 0, 0}, 0.5f);
    Body(cat);
    EventLog* catLog = Log(cat);
    Step();
    ASSERT_EQ(catLog->events, std::vector<std::string>{"TriggerEnter:Cow"});
    engine::Destroy(milkable);
    Step();  // the destroy lands at the end of this frame
    Step(5);
    // The exit can still name the destroyed object, so it is sent before the object is gone.
    EXPECT_EQ(catLog->events, (std::vector<std::string>{"TriggerEnter:Cow", "TriggerExit:Cow"}));
    EXPECT_EQ(engine::detail::PhysicsWorld::Get().GetPairCount(), 0u);
}

// Switches the other side's collider off from inside its own enter callback.
class SwitchOffOnEnter : public engine::Component {
    ENGINE_COMPONENT(SwitchOffOnEnter)
  public:
    void OnTriggerEnter(engine::Collider& other) override { other.SetEnabled(false); }
};

TEST_F(ContactEventsTest, ColliderSwitchedOffInsideAnEnterGetsNoEnterAfterwards) {
    engine::GameObject* first = Sphere("First", {0, 0, 0}, 1.0f, true);
    // Added before the log, so Second may be off by the time the log is reached; the log still has
    // to get the enter first and the exit after it.
    first->AddComponent<SwitchOffOnEnter>();
    EventLog* firstLog = Log(first);
    engine::GameObject* second = Sphere("Second", {0.5f, 0, 0}, 1.0f);
    EventLog* secondLog = Log(second);
    Step(3);
    // First heard the enter, then the switch-off ended the pair for it; the
    // second side never entered, so it hears neither.
    EXPECT_EQ(firstLog->events,
              (std::vector<std::string>{"TriggerEnter:Second", "TriggerExit:Second"}));
    EXPECT_TRUE(secondLog->events.empty());
}

TEST_F(ContactEventsTest, EventsReachTheBodysObjectAndDisabledComponents) {
    engine::GameObject* dog = Make("Dog", {0, 0, 0});
    Body(dog);
    EventLog* dogLog = Log(dog);
    engine::GameObject* mouth = Sphere("Mouth", {0, 0, 0}, 0.5f, true);
    // The mouth has the collider and its parent the body, so one contact is reported to both
    // objects.
    mouth->GetTransform().SetParent(&dog->GetTransform());
    EventLog* mouthLog = Log(mouth);
    mouthLog->SetEnabled(false);
    engine::GameObject* cat = Sphere("Cat", {0.6f, 0, 0}, 0.5f);
    Step();
    EXPECT_EQ(dogLog->events, std::vector<std::string>{"TriggerEnter:Cat"});
    EXPECT_EQ(mouthLog->events, std::vector<std::string>{"TriggerEnter:Cat"});
    (void)cat;
}

TEST_F(ContactEventsTest, CollisionNamesTheOtherSideWithANormalTowardsThisOne) {
    engine::GameObject* fence = Box("Fence", {0, 0, 0}, {1, 2, 4});
    // The sphere reaches x = 0.4 and the fence ends at 0.5, an overlap of 0.1 along x, which puts
    // the normal on that axis.
    engine::GameObject* cat = Sphere("Cat", {0.9f, 0, 0}, 0.5f);
    engine::Rigidbody* body = Body(cat);
    EventLog* catLog = Log(cat);
    EventLog* fenceLog = Log(fence);
    Step();
    ASSERT_EQ(catLog->collisions.size(), 1u);
    const engine::Collision& c = catLog->collisions[0];
    EXPECT_EQ(c.gameObject, fence);
    EXPECT_EQ(c.collider, fence->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    // Points from the fence to the cat; the fence's own log gets the same contact with the sign
    // turned round.
    EXPECT_NEAR(c.normal.x, 1.0f, 1e-5f);
    ASSERT_EQ(fenceLog->collisions.size(), 1u);
    EXPECT_EQ(fenceLog->collisions[0].rigidbody, body);
    EXPECT_NEAR(fenceLog->collisions[0].normal.x, -1.0f, 1e-5f);
}

TEST_F(ContactEventsTest, TurningATriggerSolidEndsThePairAndStartsANewOne) {
    engine::GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    engine::GameObject* cat = Sphere("Cat", {0.5f, 0, 0}, 0.5f);
    engine::Rigidbody* body = Body(cat);
    body->SetKinematic(true);
    EventLog* catLog = Log(cat);
    Step();
    volume->GetComponent<engine::BoxCollider>()->SetTrigger(false);
    Step();
    // The exit matches the enter that came before it, so it is a TriggerExit although the volume
    // is solid by then.
    EXPECT_EQ(catLog->events, (std::vector<std::string>{"TriggerEnter:Volume", "TriggerExit:Volume",
                                                        "CollisionEnter:Volume"}));
}

TEST_F(ContactEventsTest, MovedObjectIsPushedOutOfAFenceAndTheFenceStays) {
    engine::GameObject* fence = Box("Fence", {0, 0.5f, 0}, {0.2f, 1.0f, 6.0f});
    fence->GetTransform().SetEulerAngles({0, 90, 0});  // now runs along x, thin along z
    // A plain collider walked into the fence by code (as an agent does).
    engine::GameObject* prop = Sphere("Prop", {0, 0.5f, -3}, 0.4f);
    // Lets the world see the prop where it was placed, so that the next position counts as a move;
    // plain colliders that never move are not pushed.
    Step();
    // The fence's near face is at z = -0.1 and the prop now reaches z = 0.1, so it is pushed back
    // by 0.2 to the side it came from.
    prop->GetTransform().SetPosition({0.5f, 0.5f, -0.3f});
    Step();
    EXPECT_NEAR(prop->GetTransform().GetPosition().z, -0.5f, 1e-4f);  // 0.1 + 0.4 from the middle
    EXPECT_NEAR(prop->GetTransform().GetPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(fence->GetTransform().GetPosition(), glm::vec3(0, 0.5f, 0));

    // A body moved the same way is pushed out and reports the contact.
    engine::GameObject* cat = Sphere("Cat", {2.0f, 0.5f, 3}, 0.4f);
    Body(cat);
    EventLog* catLog = Log(cat);
    Step();
    cat->GetTransform().SetPosition({2.0f, 0.5f, 0.2f});
    Step();
    EXPECT_NEAR(cat->GetTransform().GetPosition().z, 0.5f, 1e-4f);
    // The enter is sent although the same step already pushes the cat clear, from z = 0.2 to 0.1 +
    // 0.4 = 0.5.
    EXPECT_EQ(catLog->events, std::vector<std::string>{"CollisionEnter:Fence"});
    EXPECT_EQ(fence->GetTransform().GetPosition(), glm::vec3(0, 0.5f, 0));
}

TEST_F(ContactEventsTest, StandingPlainCollidersAreNotPushed) {
    // Placed overlapping and never moved: scene layout, not a walk.
    Box("Fence", {0, 0, 0}, {1, 1, 1});
    // Spans x from 0.35 to 0.85 and so overlaps the fence, which ends at 0.5, by 0.15.
    engine::GameObject* post = Box("Post", {0.6f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Step(5);
    EXPECT_EQ(post->GetTransform().GetPosition(), glm::vec3(0.6f, 0, 0));
}

TEST_F(ContactEventsTest, TwoBodiesShareThePushByMass) {
    engine::GameObject* light = Sphere("Light", {0, 0, 0}, 0.5f);
    engine::GameObject* heavy = Sphere("Heavy", {0.8f, 0, 0}, 0.5f);
    Body(light)->SetMass(1.0f);
    Body(heavy)->SetMass(3.0f);
    Step();
    const float lightX = light->GetTransform().GetPosition().x;
    const float heavyX = heavy->GetTransform().GetPosition().x;
    // The spheres overlap by 1.0 - 0.8 = 0.2 and end up just touching. The light one takes three
    // quarters of that, 0.15, and the heavy one 0.05, in inverse ratio to their masses of 1 and 3.
    EXPECT_NEAR(heavyX - lightX, 1.0f, 1e-4f);
    EXPECT_NEAR(-lightX, 3.0f * (heavyX - 0.8f), 1e-4f);
}

}  // namespace
