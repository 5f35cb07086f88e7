#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

// The fence polygon of a farm as authored in the scene: corner points
// relative to this object's position (its rotation and scale do not apply).
class FenceLayout : public engine::Component {
    ENGINE_COMPONENT(FenceLayout)
  public:
    std::vector<glm::vec3> points;
};
