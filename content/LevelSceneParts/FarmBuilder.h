#pragma once

namespace engine {
class Scene;
}

namespace content {

struct LevelLayout;
struct LevelSceneRefs;

// The farm of one layout: the "Terrain", the fence ("InitialCatPositionFence"
// with its "Shear2" posts and rails), "LevelObjects" (animals, hazards,
// props), the world templates, and the navmesh, which it makes current.
void BuildFarm(engine::Scene& scene, const LevelLayout& layout, LevelSceneRefs& refs);

}  // namespace content
