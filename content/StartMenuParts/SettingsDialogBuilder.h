#pragma once

namespace engine {
class Component;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class NotificationsManager;
class Settings;

namespace content {

// The settings dialog (hidden) with its colour picker, and the templates of
// the review prompt and the feedback form it clones. Profile requests run
// on `requestHost`, which outlives the dialog.
Settings* BuildSettingsDialog(engine::Scene& scene, engine::Transform& parent,
                              engine::Component& requestHost,
                              NotificationsManager* notificationsManager);

}  // namespace content
