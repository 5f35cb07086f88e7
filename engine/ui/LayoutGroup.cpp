/*
 * Sizes and positions child rects in a row or column, one axis at a time. RebuildLayout walks the
 * tree from the top twice, first for widths and then for heights; at each object the content size
 * fitter sets the size, then the group places its children inside it, then the walk goes down.
 * Sizes wanted by children come from GetPreferredSize, which calls itself through nested groups
 * and fitters. Results are written through RectTransform setters, so each step reads what the step
 * above has stored.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Skips inactive children, which therefore take neither room nor spacing.
std::vector<RectTransform*> LayoutChildren(const Transform& parent) {
    std::vector<RectTransform*> out;
    for (Transform* child : parent.GetChildren()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && rect->GetGameObject().IsActiveInHierarchy()) out.push_back(rect);
    }
    return out;
}

template <class T>
T* EnabledOn(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

float PaddingAlong(const LayoutGroup::Padding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

// Parents come before children because a group divides the size its own parent has just given it.
// Objects without layout components are still walked through, so groups deeper down are reached.
void SetLayoutTree(RectTransform& rect, int axis) {
    const GameObject& object = rect.GetGameObject();
    if (!object.IsActiveInHierarchy()) return;
    // The fitter must run first: SetChildrenAlong reads the rect's size to find the free space.
    if (const auto* fitter = EnabledOn<ContentSizeFitter>(object)) fitter->SetLayoutAlong(axis);
    if (const auto* group = EnabledOn<LayoutGroup>(object)) group->SetChildrenAlong(axis);
    for (RectTransform* child : LayoutChildren(rect)) SetLayoutTree(*child, axis);
}

}  // namespace

// The order of the checks is the priority: an enabled group wins over text on the same object, and
// text over a fitter.
float LayoutGroup::GetPreferredSize(const RectTransform& rect, int axis) {
    const GameObject& object = rect.GetGameObject();
    if (const auto* group = EnabledOn<LayoutGroup>(object))
        return group->GetPreferredSizeAlong(axis);
    if (const auto* text = EnabledOn<Text>(object)) {
        const bool bold =
            text->GetStyle() == Text::Style::Bold || text->GetStyle() == Text::Style::BoldAndItalic;
        // Height is measured at the current width, so the width pass must be complete by then; a
        // wrap of 0 goes with the width measurement and with text that does not wrap.
        const float wrap = axis == 1 && text->GetWordWrap() ? rect.GetRect().width : 0.0f;
        return TextMetrics::Measure(text->GetText(), text->GetFontSize(), bold, wrap)[axis];
    }
    if (EnabledOn<ContentSizeFitter>(object)) {
        float largest = 0.0f;
        for (const RectTransform* child : LayoutChildren(rect))
            largest = std::max(largest, GetPreferredSize(*child, axis));
        return largest;
    }
    return rect.GetRect().GetSize()[axis];
}

// Sums sizes along the main axis and takes the largest across it. Three children of 50 with
// spacing 10 and padding 5 on both sides need 150 + 20 + 10 = 180 along the row.
float LayoutGroup::GetPreferredSizeAlong(int axis) const {
    const std::vector<RectTransform*> children = LayoutChildren(GetTransform());
    float total = 0.0f;
    for (const RectTransform* child : children) {
        const float size =
            childControl[axis] ? GetPreferredSize(*child, axis) : child->GetRect().GetSize()[axis];
        total = axis == MainAxis() ? total + size : std::max(total, size);
    }
    if (axis == MainAxis() && children.size() > 1)
        total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingAlong(padding, axis);
}

void LayoutGroup::SetChildrenAlong(int axis) const {
    const auto* own = dynamic_cast<const RectTransform*>(&GetTransform());
    if (!own) return;
    const std::vector<RectTransform*> children = LayoutChildren(*own);
    if (children.empty()) return;
    const float available = own->GetRect().GetSize()[axis] - PaddingAlong(padding, axis);
    const float start = axis == 0 ? padding.left : padding.top;
    // Fraction of the free space before the block: left/top 0, centre 0.5, right/bottom 1.
    const int cell = static_cast<int>(childAlignment);
    // The enum runs row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across and 5 /
    // 3 = 1 gives 0.5 down.
    const float alignment = static_cast<float>(axis == 0 ? cell % 3 : cell / 3) * 0.5f;

    std::vector<float> sizes;
    for (const RectTransform* child : children) {
        // Without child control the child keeps its current size and is only positioned.
        float size = child->GetRect().GetSize()[axis];
        if (childControl[axis]) {
            const float preferred = GetPreferredSize(*child, axis);
            // Along the main axis the preferred size is not capped, so children may overflow the
            // group; across it they are held to the available size.
            size = axis == MainAxis()       ? preferred
                   : childForceExpand[axis] ? available
                                            : std::min(preferred, std::max(available, 0.0f));
        }
        sizes.push_back(size);
    }

    if (axis != MainAxis()) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float position = start + (available - sizes[i]) * alignment;
            PlaceChild(*children[i], axis, position, sizes[i]);
        }
        return;
    }
    // The early return for no children keeps this count from wrapping below zero.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (float s : sizes) total += s;
    if (childControl[axis] && childForceExpand[axis] && total < available) {
        // Free space is shared equally, not in proportion. With 300 available, children of 50 and
        // 100 and spacing 10, total is 160, each gets 70 more, and they become 120 and 170.
        const float extra = (available - total) / static_cast<float>(sizes.size());
        for (float& s : sizes) s += extra;
        total = available;
    }
    // When the children overflow, the free space is negative: a centred block then sticks out
    // equally on both sides, a right or bottom one at the start.
    float position = start + (available - total) * alignment;
    for (std::size_t i = 0; i < children.size(); ++i) {
        PlaceChild(*children[i], axis, position, sizes[i]);
        position += sizes[i] + spacing;
    }
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    // Anchored at the group's top-left; positions run right and down from it.
    if (child.GetAnchorMin() != glm::vec2(0.0f, 1.0f)) child.SetAnchorMin({0.0f, 1.0f});
    if (child.GetAnchorMax() != glm::vec2(0.0f, 1.0f)) child.SetAnchorMax({0.0f, 1.0f});
    glm::vec2 sizeDelta = child.GetSizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 anchored = child.GetAnchoredPosition();
    const glm::vec2 pivot = child.GetPivot();
    // Turns the edge position into a pivot position. Local y runs up, so the vertical one is
    // negated: position 10, size 40 and pivot 0.5 give -30.
    anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::RebuildLayout(RectTransform& root) {
    SetLayoutTree(root, 0);
    SetLayoutTree(root, 1);
}

// Looks at every ancestor, not just the parent, so a plain object between two groups does not make
// the inner one a root.
bool LayoutGroup::IsLayoutRoot(const RectTransform& rect) {
    for (const GameObject* o = rect.GetGameObject().GetParentObject(); o; o = o->GetParentObject())
        if (EnabledOn<LayoutGroup>(*o) || EnabledOn<ContentSizeFitter>(*o)) return false;
    return true;
}

void LayoutGroup::LateUpdate() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // Groups below another layout component do nothing here, as the root's pass covers them.
    if (rect && IsLayoutRoot(*rect)) RebuildLayout(*rect);
}

void LayoutGroup::OnEnable() {
    LateUpdate();
}

}  // namespace engine
