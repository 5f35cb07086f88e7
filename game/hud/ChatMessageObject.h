#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// One speech bubble of the win chat (the cat's and the dog's templates carry
// it): a box around the line's text that follows short lines and wraps long
// ones, in a row as wide as the chat.
class ChatMessageObject : public engine::Component {
    ENGINE_COMPONENT(ChatMessageObject)
  public:
    static constexpr int MAX_LINE_WIDTH = 300;
    static constexpr int MAX_MESSAGE_WIDTH = 400;
    // The text's room inside the widest box.
    static constexpr float TEXT_WIDTH = MAX_LINE_WIDTH - 20.0f;
    // What the box adds around a line that does not fill it.
    static constexpr float BOX_MARGIN = 25.0f;

    // Sizes the box and the row to the text and shows it.
    void SetMessage(const std::string& message);
    // The message sound, when the game has its sound manager.
    void PlaySound();

    void Start() override { PlaySound(); }

    // --- set in the scene -------------------------------------------------------
    engine::Ref<engine::Text> tmpMessage;
    engine::Ref<engine::RectTransform> textContainer;
    engine::Ref<engine::RectTransform> messageContainer;
};
