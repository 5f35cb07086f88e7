#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The loading overlay's template: its own canvas above every other, a
// dimmed panel that blocks taps, the dots label, the dialog animator, and the
// Modal and Loading components. Built inactive under `holder`, whose
// PrefabsHolder then keeps it.
engine::GameObject* BuildLoadingOverlayTemplate(engine::Scene& scene, engine::GameObject& holder);

}  // namespace content
