#pragma once

#include <glm/glm.hpp>

namespace engine {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};

    // 0 when born, 1 when it dies; the renderer fades with it.
    float GetAge01() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace engine
