#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class StartMenu;

namespace content {

// The privacy dialog (accept, decline, and the terms) and the terms dialog,
// both hidden, wired to the start menu and set in its fields.
void BuildPolicyDialogs(engine::Scene& scene, engine::Transform& parent, StartMenu& menu);

}  // namespace content
