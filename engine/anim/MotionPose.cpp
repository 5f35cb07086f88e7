#include "engine/anim/MotionPose.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 MotionPose::ToMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), offset);
    // Left-handed: a positive rotation about +X turns +Z down, the nose.
    m = glm::rotate(m, glm::radians(pitch), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(roll), glm::vec3(0, 0, 1));
    return glm::scale(m, glm::vec3(1.0f, scaleY, 1.0f));
}

}  // namespace engine
