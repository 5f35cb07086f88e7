#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class LevelButtons;

namespace content {

struct LevelSceneRefs;

// The dialogs under the modals canvas, all hidden: the pause menu, the
// market window and the one-, two- and three-button popups.
// The one-, two- and three-button popups alone, hidden (the levels map has
// them too). Their titles take the refs' gradients.
void BuildPopUps(engine::Scene& scene, engine::Transform& modalsCanvas, LevelSceneRefs& refs);

void BuildLevelModals(engine::Scene& scene, engine::Transform& modalsCanvas, LevelButtons& relay,
                      LevelSceneRefs& refs);

}  // namespace content
