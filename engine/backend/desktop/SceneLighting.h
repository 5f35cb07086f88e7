#pragma once

#include <glm/glm.hpp>

namespace engine {

class GlProgram;

// What the scene's shaders share for one camera: the view, the sun, the
// ambient light and the fog.
struct SceneLighting {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    glm::vec3 fogColor{1.0f};
    float fogDistance = 30.0f;

    // Sets them on a program that includes the shared lighting code.
    void Apply(const GlProgram& program) const;
};

}  // namespace engine
