#pragma once

#include <string>

#include "content/LevelLayout.h"

namespace engine {
class Scene;
}

namespace content {

// Builds journey level N's scene: its definition, the three mode controllers
// with their switch, camera and light, the farm of levels/level-NN.json, the
// HUD and the dialogs. A missing or invalid layout is logged and replaced by
// the fallback farm, so the level still plays.
void BuildLevelScene(engine::Scene& scene, int level);
// The same from a given layout (tests, tools).
void BuildLevelScene(engine::Scene& scene, int level, const LevelLayout& layout);

// A 20 x 20 m square around the level's start spot (the catalogue's, or the
// default one) with three cows on flat meadow.
LevelLayout MakeFallbackLayout(int level);

// The layer names the level scene uses; registered when a level is built.
void RegisterLevelLayers();

}  // namespace content
