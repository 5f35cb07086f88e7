/*
 * Checks which colliders particles report to and which emitter the report names. ParticleHits
 * stores the tag of each emitter that calls it, and the test puts one on four objects around a gas
 * emitter, runs a few frames and compares the lists. Only the solid collider near the cloud may
 * have entries.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

class ParticleHits : public engine::Component {
    ENGINE_COMPONENT(ParticleHits)
  public:
    std::vector<std::string> emitters;
    void OnParticleCollision(engine::GameObject& emitter) override {
        emitters.push_back(emitter.GetTag());
    }
};

using ParticleCollisionTest = physics_test::PhysicsFixture;

TEST_F(ParticleCollisionTest, ParticlesReachSolidCollidersWithTheirEmitter) {
    // A gas cloud on a cow: the cow's own body is no target, a cat in the
    // cloud is, a trigger volume is not.
    auto* cow = engine::CreateGameObject("Cow");
    cow->AddComponent<engine::BoxCollider>();
    auto* cowHits = cow->AddComponent<ParticleHits>();
    // Parented to the cow, so the emitter sits inside the cow's own collider and would report it
    // if the owner were not left out.
    auto* gas = engine::CreateGameObject("Gas", &cow->GetTransform());
    gas->SetTag("cowGas");
    auto* system = gas->AddComponent<engine::ParticleSystem>();
    // Without play on awake, the five particles from Emit are the ones under test.
    system->SetPlayOnAwake(false);
    system->SetCollisionEnabled(true);
    // With no start speed the particles do not fly out to Far at x = 10.
    system->SetStartSpeed({0.0f, 0.0f});
    system->SetStartSize({1.0f, 1.0f});
    system->SetStartLifetime({5.0f, 5.0f});

    auto* cat = engine::CreateGameObject("Cat");
    cat->AddComponent<engine::BoxCollider>();
    cat->GetTransform().SetPosition({0.3f, 0.0f, 0.0f});
    auto* catHits = cat->AddComponent<ParticleHits>();

    auto* zone = engine::CreateGameObject("Zone");
    zone->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    auto* zoneHits = zone->AddComponent<ParticleHits>();

    auto* far = engine::CreateGameObject("Far");
    far->AddComponent<engine::BoxCollider>();
    far->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* farHits = far->AddComponent<ParticleHits>();

    engine::Physics::Install();
    system->Emit(5);
    RunFrames(3);

    ASSERT_FALSE(catHits->emitters.empty());
    EXPECT_EQ(catHits->emitters.front(), "cowGas");
    EXPECT_TRUE(cowHits->emitters.empty());
    EXPECT_TRUE(zoneHits->emitters.empty());
    EXPECT_TRUE(farHits->emitters.empty());
}

}  // namespace
