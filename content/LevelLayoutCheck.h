#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "content/LevelLayout.h"

namespace engine {
class NavMesh;
}

namespace content {

// Whether a farm that loaded can be played from the cat's start spot: the
// start spot stands inside the fence with room around it, every animal,
// dog, lizard, female cat, gate and tractor waypoint inside the fence, and
// every one of them on the farm's navmesh and reachable from the start.
// Returns the navmesh it built (so the level can use it), or nullptr and
// the first reason the farm cannot be played.
std::shared_ptr<engine::NavMesh> CheckLevelPlayable(const LevelLayout& layout,
                                                    const glm::vec3& start, std::string* error);

}  // namespace content
