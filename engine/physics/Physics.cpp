/*
 * Answers ray and sphere queries by testing the colliders that PhysicsWorld collects one after
 * another, and ties the physics step to the engine's fixed step. The queries share one filter for
 * triggers and layers, and the ray queries with a single answer take the front of the sorted full
 * list. Install has to run again after an engine reset before the hook drives Simulate; the
 * queries do not go through the hook.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsParticleCollisions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

glm::vec3 Physics::gravity{0.0f, -9.81f, 0.0f};
bool Physics::queriesHitTriggers = true;
int Physics::solverIterations = 4;

namespace {

// Lives inside the registered hook: Engine::Reset destroys the hook and with
// it the token, which is how Install knows to register again.
std::weak_ptr<int>& InstalledToken() {
    static std::weak_ptr<int> token;
    return token;
}

bool SeesTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool Considered(const Collider& collider, int layerMask, bool triggers) {
    if (collider.IsTrigger() && !triggers) return false;
    const int layer = collider.GetGameObject().GetLayer();
    // The default ray mask has bit 2 clear, so a collider on layer 2 fails here while one on layer
    // 0 passes.
    return LayerMask(layerMask).Contains(layer);
}

}  // namespace

void Physics::Install() {
    if (!InstalledToken().expired()) return;
    auto token = std::make_shared<int>(0);
    InstalledToken() = token;
    // Pairs from before a reset name objects that are gone.
    detail::PhysicsWorld::Get().Clear();
    // A sink that is already set stays in place.
    if (!ParticleSystem::GetCollisionSink())
        ParticleSystem::SetCollisionSink(std::make_shared<PhysicsParticleCollisions>());
    // The capture keeps the token alive after this function returns. Without it the weak pointer
    // would expire at once and each later call would add one more hook, running several steps per
    // fixed step.
    Engine::AddHook(Engine::Phase::FixedStep, [token] { Physics::Simulate(Time::fixedDeltaTime); });
}

void Physics::Simulate(float deltaTime) {
    detail::PhysicsWorld::Get().Step(deltaTime);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    // The caller's hit is written only on success; on a miss it keeps what it held.
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    // Written as a negation so that NaN is turned away along with negative distances; zero and
    // infinity pass.
    if (!(maxDistance >= 0.0f)) return hits;
    const bool withTriggers = SeesTriggers(triggers);
    for (Collider* collider : detail::PhysicsWorld::CollectColliders()) {
        if (!Considered(*collider, layerMask, withTriggers)) continue;
        RaycastHit hit;
        if (collider->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    // Stable: at equal distance the collider met first in the hierarchy leads.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // A NaN or negative radius gives an empty result, while zero tests a single point.
    if (!(radius >= 0.0f)) return out;
    detail::WorldShape sphere;
    sphere.kind = detail::WorldShape::Kind::Round;
    sphere.center = center;
    sphere.radius = radius;
    const bool withTriggers = SeesTriggers(triggers);
    for (Collider* collider : detail::PhysicsWorld::CollectColliders()) {
        if (!Considered(*collider, layerMask, withTriggers)) continue;
        // The margin of 1e-6 lets shapes that just touch count in spite of rounding.
        if (detail::ComputeContact(sphere, collider->GetWorldShape(), 1e-6f))
            out.push_back(collider);
    }
    return out;
}

}  // namespace engine
