#pragma once

#include <memory>
#include <string>

#include "content/LevelLayout.h"

namespace engine {
class NavMesh;
class Scene;
}  // namespace engine

namespace content {

// Builds journey level N's scene: its definition, the three mode controllers
// with their switch, camera and light, the farm of levels/level-NN.json, the
// HUD and the dialogs. A missing or invalid layout, or one that cannot be
// played (CheckLevelPlayable), is logged and replaced by the fallback farm, so
// the level still plays.
void BuildLevelScene(engine::Scene& scene, int level);
// The same from a given layout (tests, tools), with its navmesh when one is
// built already.
void BuildLevelScene(engine::Scene& scene, int level, const LevelLayout& layout,
                     std::shared_ptr<engine::NavMesh> navMesh = nullptr);

// A 20 x 20 m square around the level's start spot (the catalogue's, or the
// default one) with three cows on flat meadow.
LevelLayout MakeFallbackLayout(int level);

// The layer names the level scene uses; registered when a level is built.
void RegisterLevelLayers();

}  // namespace content
