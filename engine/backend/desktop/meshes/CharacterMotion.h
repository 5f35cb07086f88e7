#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

class MeshRenderer;

// Simple procedural motion for the one-piece character meshes, from what
// their Animator plays: walk bobs and sways with the leg rhythm (faster and
// wider with speed), sit lowers and tips the body back, milk dips the head in
// a rhythm, idle breathes slowly, attack lunges forward, eat keeps the head
// down. A pure function of (state, time, speed), applied in the mesh's space.
class CharacterMotion {
  public:
    struct Pose {
        glm::vec3 offset{0.0f};  // metres, mesh space (y up, z forward)
        float pitch = 0.0f;      // degrees, nose down positive
        float roll = 0.0f;       // degrees, the side-to-side sway of the legs
        float scaleY = 1.0f;     // breathing
    };

    static Pose Evaluate(const std::string& state, float time, float speed);
    // The pose as a matrix to apply after the mesh's own model matrix.
    static glm::mat4 ToMatrix(const Pose& pose);
    // The pose for a renderer from the Animator on its object or above it;
    // identity without one.
    static glm::mat4 ForRenderer(const MeshRenderer& renderer, float time);
};

}  // namespace engine
