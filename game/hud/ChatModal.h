#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/Modal.h"

// The win chat dialogue: the won level's lines in a scroll view. Bubbles and
// pre-chat additions go into `messagesContainer`, the scroll view's content.
class ChatModal : public Modal {
    ENGINE_COMPONENT(ChatModal)
  public:
    // The scroll view's content; nullptr when the scene did not set it.
    engine::GameObject* GetMessagesContainer() const { return messagesContainer.Get(); }
    void SetMessagesContainer(engine::GameObject* value) { messagesContainer = value; }

  private:
    engine::Ref<engine::GameObject> messagesContainer;
};
