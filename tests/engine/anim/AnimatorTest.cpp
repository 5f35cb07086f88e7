/*
 * Steps the engine by hand in frames of fixed length and reads back which state or clip is playing
 * and how far it has come. The Animator tests cover activation, the choice of clock, transitions
 * and copying; the last test does the same for the simpler LegacyAnimation. The engine and its
 * time scale are global, so tests reset the engine before building objects and again at the end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorTransition;

// Gives each test an animator with a 0.5 s "open" and a 2 s "close". No default is set, so the
// state added first, "open", serves as one.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        object = engine::CreateGameObject("Dialog");
        animator = object->AddComponent<Animator>();
        animator->AddState({"open", 0.5f, false});
        animator->AddState({"close", 2.0f, false});
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Advances count * dt seconds of real time; the time scale is applied inside the engine.
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Engine::Frame(dt);
    }
    float Normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    std::string StateName() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    engine::GameObject* object = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EveryActivationEntersTheDefaultStateFromItsStart) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("open"));
    animator->Play("close");
    // One second into the 2 s state, so the reactivation below has something to undo.
    Frames(10, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("close"));

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(StateName(), "open");
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);

    animator->SetDefaultState("close");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(StateName(), "close");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsTheChosenClock) {
    struct Case {
        Animator::UpdateMode mode;
        float timeScale;
        float expected;  // after 1 s of real time in the 2 s "close" state
    };
    // Normal time is scaled: 1 s at scale 0.5 is 0.5 s of play, and 0.5 / 2 = 0.25. Unscaled time
    // ignores the scale, so 1 / 2 = 0.5 at scale 0 and at scale 2 alike.
    const Case cases[] = {
        {Animator::UpdateMode::Normal, 1.0f, 0.5f},
        {Animator::UpdateMode::Normal, 0.5f, 0.25f},
        {Animator::UpdateMode::Normal, 0.0f, 0.0f},
        {Animator::UpdateMode::UnscaledTime, 0.0f, 0.5f},
        {Animator::UpdateMode::UnscaledTime, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " scale " << c.timeScale);
        animator->SetUpdateMode(c.mode);
        engine::Time::timeScale = c.timeScale;
        // Play starts the state again from 0, so no time carries over from the case before.
        animator->Play("close");
        Frames(10, 0.1f);
        EXPECT_NEAR(Normalized(), c.expected, 1e-4f);
    }
    engine::Time::timeScale = 1.0f;
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndPlayRestarts) {
    animator->Play("open");
    Frames(20, 0.1f);  // 2 s in a 0.5 s state
    // 2 / 0.5 = 4: the value is neither held at 1 nor wrapped.
    EXPECT_NEAR(Normalized(), 4.0f, 1e-4f);
    EXPECT_EQ(StateName(), "open");

    animator->Play("open");
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    animator->SetSpeed(2.0f);
    Frames(1, 0.1f);
    // 0.1 s at double speed is 0.2 s of play, and 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(Normalized(), 0.4f, 1e-4f);

    animator->Play("missing");  // logged, ignored
    EXPECT_EQ(StateName(), "open");
    // Layer 1 has no state here, so the info comes back with an empty name.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "");
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
    animator->AddState({"idle", 1.0f, true});
    animator->AddState({"walk", 1.0f, true});
    animator->AddState({"sit", 1.0f, false});
    animator->SetDefaultState("idle");
    using Mode = AnimatorCondition::Mode;
    // The fields are source, target, conditions and, optionally, the normalized time at which to
    // leave. An empty source matches any state.
    animator->AddTransition({"idle", "walk", {{Mode::If, "isWalking"}}});
    animator->AddTransition({"walk", "idle", {{Mode::IfNot, "isWalking"}}});
    animator->AddTransition({"", "sit", {{Mode::If, "sit"}}});
    animator->AddTransition({"sit", "idle", {}, 1.0f});  // after one play
    animator->AddTransition({"idle", "close", {{Mode::Greater, "tired", 0.5f}}});
    // The animator is still in "open"; a new default is entered on activation, so the object is
    // switched off and on.
    object->SetActive(false);
    object->SetActive(true);
    ASSERT_EQ(StateName(), "idle");

    animator->SetBool("isWalking", true);
    Frames(1, 0.1f);
    EXPECT_EQ(StateName(), "walk");
    animator->SetBool("isWalking", false);
    Frames(1, 0.1f);
    EXPECT_EQ(StateName(), "idle");

    animator->SetTrigger("sit");  // from any state, and used up by it
    Frames(1, 0.1f);
    EXPECT_EQ(StateName(), "sit");
    // A trigger is read like a bool. Were it still set, the transition from any state would pull
    // the animator back to "sit" after it returned to "idle".
    EXPECT_FALSE(animator->GetBool("sit"));
    // 0.5 s is short of the one full play that the exit needs. Six more frames make 1.1 s, past
    // the limit with room for rounding.
    Frames(5, 0.1f);
    EXPECT_EQ(StateName(), "sit");
    Frames(6, 0.1f);
    EXPECT_EQ(StateName(), "idle");

    // Greater is strict: 0.5 does not pass a threshold of 0.5, while 0.75 does.
    animator->SetFloat("tired", 0.5f);
    Frames(2, 0.1f);
    EXPECT_EQ(StateName(), "idle");
    animator->SetFloat("tired", 0.75f);
    Frames(1, 0.1f);
    EXPECT_EQ(StateName(), "close");
    EXPECT_FLOAT_EQ(animator->GetFloat("tired"), 0.75f);
}

TEST_F(AnimatorTest, ACopyStartsInItsDefaultState) {
    animator->Play("close");
    Frames(3, 0.1f);
    // The source is 0.3 s into "close"; the copy takes over the states but not the place in them.
    engine::GameObject* copy = engine::Instantiate(*object);
    auto* copied = copy->GetComponent<Animator>();
    EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "open");
    EXPECT_FLOAT_EQ(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(LegacyAnimationTest, PlaysTheDefaultClipOnActivationUntilItsEnd) {
    engine::Engine::Reset();
    engine::GameObject* object = engine::CreateGameObject("Coin");
    auto* animation = object->AddComponent<engine::LegacyAnimation>();
    animation->AddClip({"spin", 0.5f, false});
    animation->AddClip({"glow", 1.0f, true});
    EXPECT_TRUE(animation->IsPlaying("spin"));
    // 0.6 s, just past the end of the 0.5 s clip.
    for (int i = 0; i < 6; ++i) engine::Engine::Frame(0.1f);
    EXPECT_FALSE(animation->IsPlaying());

    EXPECT_TRUE(animation->Play("glow"));
    // 3 s is three times the length of "glow", which plays on because its last field is true.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame(0.1f);
    EXPECT_TRUE(animation->IsPlaying("glow"));
    EXPECT_FALSE(animation->Play("missing"));

    object->SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
    // Activation starts the default clip, the first one added, not the "glow" that was playing
    // before.
    object->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("spin"));
    engine::Engine::Reset();
}

}  // namespace
