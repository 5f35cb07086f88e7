/*
 * Fits a rect to the preferred size that LayoutGroup computes for it. LateUpdate only starts a
 * rebuild, and only when the rect is a layout root; the resizing itself happens in SetLayoutAlong,
 * one axis at a time.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayoutAlong(int axis) const {
    if (!Fits(axis)) return;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    const float size = LayoutGroup::GetPreferredSize(*rect, axis);
    // Writing only on a difference leaves a rect that already fits untouched.
    if (rect->GetRect().GetSize()[axis] != size)
        rect->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::LateUpdate() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect || !LayoutGroup::IsLayoutRoot(*rect)) return;
    // A layout group on the same object runs the rebuild.
    if (const auto* group = GetComponent<LayoutGroup>(); group && group->IsEnabled()) return;
    LayoutGroup::RebuildLayout(*rect);
}

void ContentSizeFitter::OnEnable() {
    LateUpdate();
}

}  // namespace engine
