#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class KingdomMenu;

namespace content {

// The kingdom map's dialogs, hidden, under its modals canvas: the region
// dialog, the no-internet notice with its retry, the error popup, the rules
// and the level-up notice. Fills the map's references to them.
void BuildKingdomDialogs(engine::Scene& scene, engine::Transform& modalsCanvas, KingdomMenu& map);

}  // namespace content
