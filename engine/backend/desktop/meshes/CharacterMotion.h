#pragma once

#include <glm/glm.hpp>

namespace engine {

class MeshRenderer;

// Moves a one-piece mesh as a whole with the MotionLibrary motion of the
// state its Animator plays.
class CharacterMotion {
  public:
    // The pose for a renderer from the Animator on its object or above it,
    // as a matrix to apply after its model matrix; identity without one.
    static glm::mat4 ForRenderer(const MeshRenderer& renderer, float time);
};

}  // namespace engine
