/*
 * Moves a content rect behind a view by rewriting its anchored position. Drags, wheel turns, the
 * glide and the normalized setters all end in MoveContent, which masks the disabled axes, adds the
 * correction from ClampOffset and raises onValueChanged. Bounds are compared in the space of the
 * content's parent. BeginDrag has to come before Drag; drag steps add up in dragMoved, and
 * LateUpdate turns that sum into a velocity, then glides on it once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The glide decays by a factor and would never quite reach zero, so LateUpdate cuts it off below
// this speed.
constexpr float MIN_GLIDE_SPEED = 1.0f;  // canvas units per second

// The rect's bounds in its parent's space.
Rect BoundsInParent(const RectTransform& rect) {
    // GetRect is relative to the pivot, and the local position is where the pivot sits. A rect 100
    // wide with pivot 0.5, scale 2 and position 10 spans 10 - 100 to 10 + 100, so -90 to 110.
    const Rect local = rect.GetRect();
    const glm::vec2 at(rect.GetLocalPosition());
    const glm::vec2 scale(rect.GetLocalScale());
    return Rect::MinMax(at + local.GetMin() * scale, at + local.GetMax() * scale);
}

// A rect of the viewport's space moved into the content's parent space.
Rect Bounds(const RectTransform& rect, const RectTransform& space) {
    // World corners of both, mapped into the space through its world scale
    // and position; UI rects are not rotated.
    const auto corners = rect.GetWorldCorners();
    const auto spaceCorners = space.GetWorldCorners();
    const Rect spaceLocal = space.GetRect();
    const glm::vec2 worldSize = glm::vec2(spaceCorners[2]) - glm::vec2(spaceCorners[0]);
    // World units per local unit; an axis without size falls back to 1 to avoid dividing by zero.
    const glm::vec2 scale(spaceLocal.width != 0.0f ? worldSize.x / spaceLocal.width : 1.0f,
                          spaceLocal.height != 0.0f ? worldSize.y / spaceLocal.height : 1.0f);
    const auto toSpace = [&](const glm::vec3& world) {
        // Measured from the space's lower-left corner: with a space 200 wide drawn 400 wide the
        // scale is 2, so a point 100 to the right of that corner lies 50 units from the local
        // minimum.
        return (glm::vec2(world) - glm::vec2(spaceCorners[0])) / glm::max(scale, glm::vec2(1e-6f)) +
               spaceLocal.GetMin();
    };
    return Rect::MinMax(toSpace(corners[0]), toSpace(corners[2]));
}
}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    // Null when this object has a plain Transform, so callers have to check the result.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void ScrollRect::SetDecelerationRate(float value) {
    // A rate above 1 would make the glide speed up; 0 ends it after one frame.
    decelerationRate = std::clamp(value, 0.0f, 1.0f);
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    return c ? BoundsInParent(*c) : Rect{};
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = GetViewport();
    const auto* parent = c ? dynamic_cast<const RectTransform*>(c->GetParent()) : nullptr;
    if (!c || !view) return {};
    // The viewport's own rect is already in the space of its direct child, so no trip through
    // world corners is needed.
    if (parent == view) return view->GetRect();
    if (!parent) return {};
    return Bounds(*view, *parent);
}

void ScrollRect::LayoutContent() const {
    // The const covers only this component: the content's rects may change. Drag skips this call
    // and relies on BeginDrag and LateUpdate having made it.
    if (RectTransform* c = content.Get()) LayoutGroup::RebuildLayout(*c);
}

// Returns the correction to add to delta, not the final move. With a view of 0..100 and content at
// -50..250, a delta of 80 gives 30..330; the low gap is -30, so the corrected move is 50 and the
// low edge lands on 0.
glm::vec2 ScrollRect::ClampOffset(const glm::vec2& delta) const {
    const RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    const Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    glm::vec2 lo = bounds.GetMin() + delta;
    glm::vec2 hi = bounds.GetMax() + delta;
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.GetSize()[axis] - (hi[axis] - lo[axis]);
        if (excess > 0.0f) {
            // Smaller than the view: grown to the view's size around its pivot.
            const float pivot = c->GetPivot()[axis];
            // The grown range is what gets aligned, so the pivot decides where small content
            // rests. Content at 20..60 in a view of 0..100 with pivot 1 becomes -40..60, and the
            // offset of 40 moves it to 60..100, against the upper edge.
            lo[axis] -= excess * pivot;
            hi[axis] += excess * (1.0f - pivot);
        }
        const float lowGap = view.GetMin()[axis] - lo[axis];
        const float highGap = view.GetMax()[axis] - hi[axis];
        if (lowGap < -0.001f)
            offset[axis] = lowGap;
        else if (highGap > 0.001f)
            offset[axis] = highGap;
    }
    return offset;
}

glm::vec2 ScrollRect::MoveContent(const glm::vec2& wanted) {
    RectTransform* c = content.Get();
    if (!c) return glm::vec2(0.0f);
    glm::vec2 delta(horizontal ? wanted.x : 0.0f, vertical ? wanted.y : 0.0f);
    delta += ClampOffset(delta);
    // ClampOffset may have put a correction on a disabled axis, so both axes are masked a second
    // time.
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    // LateUpdate asks for a zero move every frame; returning here keeps listeners from running
    // when nothing moved.
    if (delta == glm::vec2(0.0f)) return delta;
    c->SetAnchoredPosition(c->GetAnchoredPosition() + delta);
    onValueChanged.Invoke();
    return delta;
}

glm::vec2 ScrollRect::GetNormalizedPosition() {
    LayoutContent();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.GetSize()[axis] - view.GetSize()[axis];
        if (room <= 0.001f) {
            // With no room to scroll the division is meaningless, so the answer is one of the two
            // ends.
            out[axis] = view.GetMin()[axis] > bounds.GetMin()[axis] ? 1.0f : 0.0f;
            continue;
        }
        // A view of 0..100 over content at -50..250 has 200 units of room and gives 50 / 200 =
        // 0.25.
        out[axis] = (view.GetMin()[axis] - bounds.GetMin()[axis]) / room;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& value) {
    LayoutContent();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.GetSize()[axis] - view.GetSize()[axis];
        // Checked before clamping because std::clamp lets NaN through.
        const float t = std::isfinite(value[axis]) ? std::clamp(value[axis], 0.0f, 1.0f) : 0.0f;
        // The inverse of GetNormalizedPosition: 0.25 of 200 units of room puts the content's
        // minimum 50 below the view's.
        const float wantedMin = view.GetMin()[axis] - t * std::max(room, 0.0f);
        delta[axis] = wantedMin - bounds.GetMin()[axis];
    }
    // Set through code, the position ignores the drag axes but not the bounds.
    const bool h = horizontal, v = vertical;
    horizontal = vertical = true;
    MoveContent(delta);
    horizontal = h;
    vertical = v;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    glm::vec2 now = GetNormalizedPosition();
    now.x = value;
    SetNormalizedPosition(now);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    glm::vec2 now = GetNormalizedPosition();
    now.y = value;
    SetNormalizedPosition(now);
}

glm::vec2 ScrollRect::ScreenToParentScale() const {
    const RectTransform* c = content.Get();
    const Transform* parent = c ? c->GetParent() : nullptr;
    if (!parent) return glm::vec2(1.0f);
    const glm::vec2 scale(parent->GetLossyScale());
    // Inverts the parent's world scale: under a scale of 2, a pointer move of 10 pixels is 5
    // parent units.
    return {scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f};
}

void ScrollRect::BeginDrag(const glm::vec2& screenPoint) {
    if (!IsActiveAndEnabled() || !content) return;
    LayoutContent();
    dragging = true;
    // The first Drag measures from here, so the press itself moves nothing.
    lastPointer = screenPoint;
    velocity = glm::vec2(0.0f);
    dragMoved = glm::vec2(0.0f);
}

void ScrollRect::Drag(const glm::vec2& screenPoint) {
    if (!dragging) return;
    const glm::vec2 delta = (screenPoint - lastPointer) * ScreenToParentScale();
    lastPointer = screenPoint;
    // Adds what was applied, not what the pointer asked for, so pulling against an edge builds up
    // no glide speed.
    dragMoved += MoveContent(delta);
}

void ScrollRect::EndDrag() {
    dragging = false;
    if (!inertia) velocity = glm::vec2(0.0f);
}

void ScrollRect::Scroll(const glm::vec2& wheelDelta) {
    if (!IsActiveAndEnabled() || !content) return;
    LayoutContent();
    // A positive wheel y moves the content down, which brings its upper part into view.
    glm::vec2 delta(wheelDelta.x, -wheelDelta.y);
    // A view that only scrolls one way takes either wheel on that axis.
    if (vertical && !horizontal && delta.y == 0.0f) delta.y = -wheelDelta.x;
    if (horizontal && !vertical && delta.x == 0.0f) delta.x = -wheelDelta.y;
    MoveContent(delta * scrollSensitivity);
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnDisable() {
    // Without this, a drag cut short by disabling would go on from an outdated pointer position
    // once enabled again.
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    LayoutContent();
    const float dt = Time::unscaledDeltaTime;
    if (dragging) {
        // The glide speed follows the drag, smoothed over a few frames.
        if (dt > 0.0f) velocity = glm::mix(velocity, dragMoved / dt, std::min(1.0f, dt * 10.0f));
        // While the pointer rests the sum stays zero and the velocity fades: at dt 0.02 the mix
        // factor is 0.2, so each still frame keeps 80% of it.
        dragMoved = glm::vec2(0.0f);
        return;
    }
    if (inertia && velocity != glm::vec2(0.0f) && dt > 0.0f) {
        const glm::vec2 wanted = velocity * dt;
        // MoveContent returns the clamped step; falling short of the wanted one by more than
        // rounding error means an edge was hit.
        const glm::vec2 moved = MoveContent(wanted);
        // Stopped by an edge: no glide on that axis.
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(moved[axis]) + 1e-4f < std::abs(wanted[axis])) velocity[axis] = 0.0f;
        // The power makes the decay independent of the frame rate: at 0.135, half a second keeps
        // about 0.367, and two halves multiply to 0.135 again.
        velocity *= std::pow(decelerationRate, dt);
        if (glm::length(velocity) < MIN_GLIDE_SPEED) velocity = glm::vec2(0.0f);
    }
    // Content that shrank or grew stays within the view.
    MoveContent(glm::vec2(0.0f));
}

}  // namespace engine
