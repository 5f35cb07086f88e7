#pragma once

#include <glm/glm.hpp>

namespace engine {

// How a one-piece mesh is moved as a whole for a moment of a motion, in the
// mesh's own space (y up, z forward).
struct MotionPose {
    glm::vec3 offset{0.0f};  // metres
    float pitch = 0.0f;      // degrees, nose down positive
    float roll = 0.0f;       // degrees, side to side
    float scaleY = 1.0f;     // e.g. breathing

    // The pose as a matrix to apply after the mesh's own model matrix.
    glm::mat4 ToMatrix() const;
};

}  // namespace engine
