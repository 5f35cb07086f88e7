#pragma once

#include <memory>
#include <string>

#include "content/LevelLayout.h"
#include "engine/nav/NavMesh.h"

namespace content {

// The navmesh of a farm's ground. The last one built is kept for the next
// build of the same ground (a retry, the same level again), which then costs
// nothing: building one is most of a level's load, and a mesh is read-only
// once built, so one serves every load of its ground. nullptr, with the
// reason in error, when it cannot be built.
std::shared_ptr<engine::NavMesh> BuildFarmNavMesh(const LevelLayout& layout,
                                                  std::string* error = nullptr);

}  // namespace content
