#pragma once

namespace engine {
class Transform;
class Scene;
}  // namespace engine

namespace content {

struct LevelSceneRefs;

// The duel's parts of the level HUD, hidden until a duel shows them: the
// score panel "DuelScore" (the player's "MyScore" and the rival's
// "EnemyScore") and the result popup "DuelFinishPopUp", a three-button popup
// with both banked counts.
void BuildDuelHud(engine::Scene& scene, engine::Transform& hud, engine::Transform& modalsCanvas,
                  LevelSceneRefs& refs);

}  // namespace content
