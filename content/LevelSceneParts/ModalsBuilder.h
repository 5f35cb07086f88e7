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
void BuildLevelModals(engine::Scene& scene, engine::Transform& modalsCanvas, LevelButtons& relay,
                      LevelSceneRefs& refs);

}  // namespace content
