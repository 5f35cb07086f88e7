#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

// The review prompt's template (inactive): "Rate", "Feedback" and close,
// with the feedback form's template for its feedback button.
engine::GameObject* BuildReviewPromptTemplate(engine::Scene& scene, engine::Transform& parent,
                                              engine::GameObject& feedbackTemplate);

}  // namespace content
