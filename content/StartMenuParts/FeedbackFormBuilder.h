#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The feedback form's template (inactive): the message field with its
// counter and warning, the e-mail field with its warning, "Send", a close
// button and the send-failure notice.
engine::GameObject* BuildFeedbackFormTemplate(engine::Scene& scene, engine::Transform& parent);

}  // namespace content
