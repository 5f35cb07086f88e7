#pragma once

namespace engine {
class Scene;
}

namespace content {

struct LevelSceneRefs;

// The minimap: a second, orthographic camera looking straight down, drawn
// in a square corner of the screen with its frame, the HUD button that shows
// and hides it, and a marker over the player's cat that only the minimap
// camera draws. Both the camera and the frame start hidden; the button opens
// them when the player left the minimap open. Built after the HUD.
void BuildMinimap(engine::Scene& scene, LevelSceneRefs& refs);

}  // namespace content
