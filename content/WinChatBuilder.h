#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class ChatModal;

namespace content {

// The canvas the win chat is laid out on, in its units.
inline constexpr glm::vec2 WIN_CHAT_REFERENCE_RESOLUTION{960.0f, 540.0f};

// The win chat dialogue, hidden, under `chatCanvas`: "ChatModal/Window" with
// the title, the scroll view ("Scroll/Messages" holds the bubbles), the
// buttons "NextLevelButton" and "MapButton", and the cat's and the dog's
// bubble templates. Its no-more-levels popup ("OneButtonPopUp") and the review
// prompt's clones go under `popUpsParent`.
ChatModal* BuildWinChat(engine::Scene& scene, engine::Transform& chatCanvas,
                        engine::Transform& popUpsParent, engine::GameObject& reviewTemplate);

}  // namespace content
