#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view onto a content rect larger than its viewport (the scroll view's
// own rect unless set). Dragging moves the content along the enabled axes,
// and it glides on after release, slowing down; the mouse wheel scrolls it.
// The content never leaves the viewport's bounds (clamped movement): when it
// is smaller than the viewport it stays where its pivot puts it. The
// desktop renderer clips what lies below the viewport to it.
//
// normalizedPosition: 0 shows the content's left/bottom edge, 1 its
// right/top edge; a chat scrolls to its newest line with
// SetVerticalNormalizedPosition(0). onValueChanged runs when the content
// moved.
class ScrollRect : public Component {
    ENGINE_COMPONENT(ScrollRect)
  public:
    Event onValueChanged;

    RectTransform* GetContent() const { return content.Get(); }
    void SetContent(RectTransform* value) { content = Ref<RectTransform>(value); }
    // The viewport, or this object's rect when none is set.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* value) { viewport = Ref<RectTransform>(value); }

    bool IsHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    bool IsInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    // Share of the glide speed kept after one second.
    float GetDecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value);
    // Canvas units moved per wheel notch.
    float GetScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }
    glm::vec2 GetVelocity() const { return velocity; }
    void SetVelocity(const glm::vec2& value) { velocity = value; }
    void StopMovement() { velocity = glm::vec2(0.0f); }

    // --- position ----------------------------------------------------------------
    // Lays out the content first, so a line added this frame counts.
    glm::vec2 GetNormalizedPosition();
    void SetNormalizedPosition(const glm::vec2& value);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // --- pointer (fed by the UI's event routing; tests call them too) ---------------
    // A drag step and a drag's end: a subclass may add to them, after the view's own handling.
    void BeginDrag(const glm::vec2& screenPoint);
    virtual void Drag(const glm::vec2& screenPoint);
    virtual void EndDrag();
    bool IsDragging() const { return dragging; }
    // A wheel turn: positive y scrolls towards the content's top.
    void Scroll(const glm::vec2& wheelDelta);

    void OnDisable() override;
    void LateUpdate() override;

  private:
    // Content and viewport bounds in the content's parent space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content lies outside the view after moving by delta.
    glm::vec2 ClampOffset(const glm::vec2& delta) const;
    // Moves the content (parent units), clamped; returns the part applied.
    glm::vec2 MoveContent(const glm::vec2& delta);
    glm::vec2 ScreenToParentScale() const;
    void LayoutContent() const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40.0f;
    glm::vec2 velocity{0.0f};
    bool dragging = false;
    glm::vec2 lastPointer{0.0f};
    glm::vec2 dragMoved{0.0f};  // parent units moved by drags since the last frame
};

}  // namespace engine
