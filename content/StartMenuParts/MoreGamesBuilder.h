#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The more-games panel (hidden) with its pictures, download and close
// buttons, the button that opens it, and the MoreGames component.
void BuildMoreGames(engine::Scene& scene, engine::Transform& parent);

}  // namespace content
