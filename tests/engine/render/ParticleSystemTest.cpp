/*
 * Steps a particle system through time and checks births, deaths, bursts, limits, copying and
 * collisions, mostly by counting live particles. RunFrames and RunSeconds advance the whole
 * engine, so the time scale applies, while Simulate moves one system on by the step it is given.
 * The fixture sets a lifetime of one second and ten births per second, which lets the counts be
 * worked out by hand. The collision sink is static, so tear-down has to remove it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

constexpr float FRAME = 0.02f;

class ParticleSystemTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        emitter = engine::CreateGameObject("Gas");
        emitter->GetTransform().SetPosition({0, 1, 0});
        system = emitter->AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        // A fixed seed makes directions and random lifetimes repeat from run to run.
        system->SetRandomSeed(7);
        system->SetStartLifetime(1.0f);
        system->SetStartSpeed(2.0f);
        system->SetRateOverTime(10.0f);
        system->SetDuration(1.0f);
    }
    void TearDown() override {
        // The sink used below holds a plain pointer to a game object, which must not be followed
        // once the engine has been torn down.
        ParticleSystem::SetCollisionSink(nullptr);
        EngineFixture::TearDown();
    }

    engine::GameObject* emitter = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ParticlesAreBornAndDieOnScaledTime) {
    RunFrames(1, FRAME);  // Start
    EXPECT_FALSE(system->IsPlaying()) << "playOnAwake was switched off by the builder";
    system->Play();
    RunSeconds(0.5, FRAME);
    EXPECT_EQ(system->GetParticleCount(), 5);  // 10 per second
    for (const auto& p : system->GetParticles()) {
        EXPECT_GT(glm::length(p.position - glm::vec3(0, 1, 0)), 0.0f) << "they move";
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        EXPECT_GT(p.velocity.z, 0.0f) << "a cone along the object's forward";
    }

    // Paused game: nothing is born, nothing ages.
    engine::Time::timeScale = 0.0f;
    // This has to be a copy: a reference would compare the live list with itself.
    const auto frozen = system->GetParticles();
    RunSeconds(5.0, FRAME);
    ASSERT_EQ(system->GetParticleCount(), 5);
    EXPECT_EQ(system->GetParticles()[0].position, frozen[0].position);

    // Half speed: 0.5 s of real time is 0.25 s of game time.
    engine::Time::timeScale = 0.5f;
    RunSeconds(0.5, FRAME);
    // 0.75 s of game time at 10 per second is 7.5 births, of which 7 are complete. None has died
    // yet, as the oldest is younger than its one second of life.
    EXPECT_EQ(system->GetParticleCount(), 7);

    // Stop: no more births; the live ones finish their second of life.
    engine::Time::timeScale = 1.0f;
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    // Game time goes from 0.75 to 1.25 s, so particles born before about 0.25 s are gone and later
    // ones remain. The next 0.6 s leads to 1.85 s, past the end of even the last birth.
    RunSeconds(0.5, FRAME);
    EXPECT_GT(system->GetParticleCount(), 0);
    EXPECT_LT(system->GetParticleCount(), 7);
    RunSeconds(0.6, FRAME);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ASingleCycleEndsOnceItsLastParticleDies) {
    system->SetLooping(false);
    system->SetRateOverTime(0.0f);
    system->AddBurst({0.0f, 12});
    system->AddBurst({0.5f, 3});
    // Each particle lives between 0.6 and 0.8 s, which settles the counts whatever the random
    // draw. At 1.1 s the first burst is 1.1 s old and gone, while the second, born at 0.5 s, is
    // about 0.6 s old and still there.
    system->SetStartLifetime({0.6f, 0.8f});
    system->Play();
    system->Simulate(0.1f);
    EXPECT_EQ(system->GetParticleCount(), 12);
    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 15) << "second burst, none of the first has died yet";
    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 3) << "the first burst has died";
    // The one-second cycle has ended by now, but the system counts as playing until its last
    // particle dies.
    EXPECT_TRUE(system->IsPlaying()) << "still live particles";
    system->Simulate(0.9f);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());

    // A looping system repeats its bursts every cycle, even in one long step.
    system->SetLooping(true);
    system->SetStartLifetime(10.0f);
    system->Play();
    // Cycles begin at 0, 1, 2 and 3 s, which gives four bursts of 12. The bursts of 3 fall at 0.5,
    // 1.5 and 2.5 s, as 3.5 is not reached. The lifetime of 10 s keeps them all alive: 48 + 9 =
    // 57.
    system->Simulate(3.25f);
    EXPECT_EQ(system->GetParticleCount(), 4 * 12 + 3 * 3);
}

TEST_F(ParticleSystemTest, StopAndClearAndLimits) {
    system->SetMaxParticles(4);
    system->Play();
    system->Simulate(1.0f);
    // Ten births are due in this second, and the cap holds the count at 4.
    EXPECT_EQ(system->GetParticleCount(), 4);
    system->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->GetParticleCount(), 0);
    system->Play();
    system->SetEmissionEnabled(false);
    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 0) << "emission off";
    // Emit ignores the emission switch, which holds back only the automatic births.
    system->Emit(2);
    EXPECT_EQ(system->GetParticleCount(), 2);
    system->Clear();
    EXPECT_EQ(system->GetParticleCount(), 0);
    // Clear removes particles but leaves the playing state alone, unlike the stop above.
    EXPECT_TRUE(system->IsPlaying());

    // Hiding the object stops and clears; showing it plays again when asked to.
    system->SetEmissionEnabled(true);
    system->SetPlayOnAwake(true);
    // This live particle gives the check after hiding something to clear.
    system->Emit(1);
    emitter->SetActive(false);
    EXPECT_FALSE(system->IsAlive());
    emitter->SetActive(true);
    RunFrames(2, FRAME);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, CopiesKeepSettingsButNotParticles) {
    // The fixture leaves the shape as a cone, so finding a sphere on the copy shows that the
    // setting was carried over.
    system->SetShape(ParticleSystem::Shape::Sphere);
    system->SetGravityModifier(1.0f);
    system->Play();
    system->Simulate(0.5f);
    emitter->SetActive(false);  // a template: inactive
    engine::GameObject* copy = engine::Instantiate(*emitter);
    auto* copied = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetShape(), ParticleSystem::Shape::Sphere);
    EXPECT_FLOAT_EQ(copied->GetGravityModifier(), 1.0f);
    EXPECT_EQ(copied->GetParticleCount(), 0);
    EXPECT_FALSE(copied->IsPlaying());
}

// Reports every particle within a radius of its object as touching it.
class RadiusSink : public engine::ParticleCollisionSink {
  public:
    engine::GameObject* target = nullptr;
    float radius = 0.0f;
    void FindCollisions(const ParticleSystem&, const std::vector<engine::Particle>& particles,
                        std::uint32_t layerMask,
                        std::vector<engine::ParticleCollision>& hits) override {
        // Filtering by layer is left to the sink. For a target on layer 2, the mask 1u << 3
        // shifted right by 2 is 2, whose lowest bit is 0, so nothing is reported.
        if (!target || !((layerMask >> target->GetLayer()) & 1u)) return;
        for (std::size_t i = 0; i < particles.size(); ++i)
            if (glm::length(particles[i].position - target->GetTransform().GetPosition()) <
                radius) {
                hits.push_back({i, target});
                hits.push_back({i, target});  // a particle may touch two colliders of one object
            }
    }
};

class HitCounter : public engine::Component {
    ENGINE_COMPONENT(HitCounter)
  public:
    int hits = 0;
    std::string lastEmitter;
    void OnParticleCollision(engine::GameObject& emitter) override {
        ++hits;
        lastEmitter = emitter.GetName();
    }
};

TEST_F(ParticleSystemTest, CollisionsReachTheTouchedObjectOncePerStep) {
    engine::GameObject* cat = engine::CreateGameObject("Cat");
    cat->GetTransform().SetPosition({0, 1, 0.5f});
    cat->SetLayer(2);
    auto* counter = cat->AddComponent<HitCounter>();
    // A second counter on the same object shows that disabled components receive no message.
    auto* disabled = cat->AddComponent<HitCounter>();
    disabled->SetEnabled(false);
    auto sink = std::make_shared<RadiusSink>();
    sink->target = cat;
    sink->radius = 1.0f;

    system->SetShape(ParticleSystem::Shape::Point);
    system->Emit(3);
    system->Simulate(0.1f);
    EXPECT_EQ(counter->hits, 0) << "collisions are off by default";

    system->SetCollisionEnabled(true);
    system->Simulate(0.1f);
    EXPECT_EQ(counter->hits, 0) << "no sink installed";

    ParticleSystem::SetCollisionSink(sink);
    system->Simulate(0.1f);
    // The sink reports two entries for each touching particle, and all of them must be folded into
    // a single message to the cat.
    EXPECT_EQ(counter->hits, 1) << "one call per object per step, whatever the particle count";
    EXPECT_EQ(counter->lastEmitter, "Gas");
    EXPECT_EQ(disabled->hits, 0);

    system->SetCollidesWith(1u << 3);
    system->Simulate(0.1f);
    EXPECT_EQ(counter->hits, 1) << "the cat's layer is masked out";

    // Lifetime loss kills particles that touch.
    system->SetCollidesWith(0xFFFFFFFFu);
    system->SetLifetimeLoss(1.0f);
    // A loss of 1 uses up the whole lifetime at one touch, yet the message is still sent in that
    // step. Only 0.41 s have been simulated in total, so age alone could not have removed the
    // particles.
    system->Simulate(0.01f);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(system->GetParticleCount(), 0);
}

}  // namespace
