/*
 * Connects a drawable to the canvas above it and to its rectangle on screen. GetScreenRect reduces
 * the corners of the object's RectTransform to an axis-aligned box, and IsRaycastHit tests a touch
 * against that box once the graphic is an enabled raycast target.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

// A rotated rect yields its enclosing box, which is larger than the drawn shape; without a
// RectTransform the result is the zero rect.
Rect Graphic::GetScreenRect() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool Graphic::IsRaycastHit(const glm::vec2& screenPoint) const {
    return raycastTarget && IsActiveAndEnabled() && GetScreenRect().Contains(screenPoint);
}

}  // namespace engine
