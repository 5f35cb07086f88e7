#pragma once

#include <functional>

#include "engine/ui/ScrollRect.h"

// The win chat's scroll view: tells the dialogue when the player drags it,
// so that new bubbles stop pulling the view down while the player reads back.
class ChatScroll : public engine::ScrollRect {
    ENGINE_COMPONENT(ChatScroll)
  public:
    // Each runs after the view's own handling; empty until set.
    std::function<void()> dragCallback;
    std::function<void()> endDragCallback;

    void Drag(const glm::vec2& screenPoint) override;
    void EndDrag() override;
};
