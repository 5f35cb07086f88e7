/*
 * Passes drag events to the base scroll view, then to optional callbacks.
 */
#include "game/hud/ChatScroll.h"

void ChatScroll::Drag(const glm::vec2& screenPoint) {
    ScrollRect::Drag(screenPoint);
    if (dragCallback) dragCallback();
}

void ChatScroll::EndDrag() {
    ScrollRect::EndDrag();
    if (endDragCallback) endDragCallback();
}
