#pragma once

namespace engine {
class Scene;
}

namespace content {

// The "KingdomMenu" scene: the 3D kingdom map with its region groups and
// panning camera, the title, level and member list, the hint hand, the
// dialogs, the first-visit tour and the persistent hearts thrower.
void BuildKingdomMenuScene(engine::Scene& scene);

}  // namespace content
