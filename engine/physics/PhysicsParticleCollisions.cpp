/*
 * Treats each particle as a sphere, asks Physics for the solid colliders it overlaps and reports
 * them as pairs of particle index and object, leaving out the emitter and the objects above it.
 */
#include "engine/physics/PhysicsParticleCollisions.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void PhysicsParticleCollisions::FindCollisions(const ParticleSystem& system,
                                               const std::vector<Particle>& particles,
                                               std::uint32_t layerMask,
                                               std::vector<ParticleCollision>& hits) {
    const GameObject& emitter = system.GetGameObject();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        // Half the size, but at least 0.01: size 0.5 gives 0.25, and size 0 still gives a sphere
        // of 0.01.
        const float radius = std::max(0.01f, particle.size * 0.5f);
        for (Collider* collider :
             Physics::OverlapSphere(particle.position, radius, static_cast<int>(layerMask),
                                    QueryTriggerInteraction::Ignore)) {
            GameObject& object = collider->GetGameObject();
            // The emitter's own body (an animal's puff on the animal) is not a target.
            if (&object == &emitter || emitter.GetTransform().IsChildOf(object.GetTransform()))
                continue;
            // One particle can add several hits, and an object with two colliders in reach appears
            // twice.
            hits.push_back(ParticleCollision{i, &object});
        }
    }
}

}  // namespace engine
