#pragma once

#include <memory>

namespace engine {
class NavMesh;
class Scene;
}  // namespace engine

namespace content {

struct LevelLayout;
struct LevelSceneRefs;

// The farm of one layout: the "Terrain", the fence ("InitialCatPositionFence"
// with its "Shear2" posts and rails), "LevelObjects" (animals, hazards,
// props), the world templates, and the navmesh, which it makes current (the
// one given, else one built from the layout).
void BuildFarm(engine::Scene& scene, const LevelLayout& layout, LevelSceneRefs& refs,
               std::shared_ptr<engine::NavMesh> navMesh = nullptr);

}  // namespace content
