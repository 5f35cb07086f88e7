#pragma once

#include "engine/render/ParticleCollisionSink.h"

namespace engine {

// Particle collisions against the physics world: each live particle is a
// sphere of its size, tested against solid colliders (triggers do not stop
// particles) on the system's layers. Physics::Install puts it in place.
class PhysicsParticleCollisions : public ParticleCollisionSink {
  public:
    void FindCollisions(const ParticleSystem& system, const std::vector<Particle>& particles,
                        std::uint32_t layerMask, std::vector<ParticleCollision>& hits) override;
};

}  // namespace engine
