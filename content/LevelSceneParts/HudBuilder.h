#pragma once

namespace engine {
class Scene;
}
class LevelButtons;

namespace content {

struct LevelSceneRefs;

// The level's "Canvas": the HUD labels and buttons, the "ModalsCanvas" with
// every dialog, and the interface templates (flying bottle, heart).
void BuildLevelHud(engine::Scene& scene, LevelButtons& relay, LevelSceneRefs& refs);

}  // namespace content
