#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Particle.h"

namespace engine {

class GameObject;
class ParticleSystem;

// A particle of a system touching a collider's object.
struct ParticleCollision {
    std::size_t particleIndex = 0;
    GameObject* object = nullptr;
};

// The geometry half of particle collisions, filled in by the physics layer
// (rendering knows no colliders). After each simulation step of a system
// whose collisions are on, the system asks the installed sink which live
// particles touch a collider on a layer of `layerMask` and then itself
// delivers OnParticleCollision(emitter) once per touched object to its
// enabled components, and applies the lifetime loss to the touching
// particles. Without a sink, particles pass through everything.
class ParticleCollisionSink {
  public:
    virtual ~ParticleCollisionSink() = default;
    // Appends one entry per touching particle (a particle may touch several
    // objects). Particles are treated as spheres of diameter `size`.
    virtual void FindCollisions(const ParticleSystem& system,
                                const std::vector<Particle>& particles, std::uint32_t layerMask,
                                std::vector<ParticleCollision>& hits) = 0;
};

}  // namespace engine
