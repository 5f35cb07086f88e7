/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rect.
 * Value changes from code or from a pointer pass through Set, which clamps, stores, updates the
 * visuals and then notifies. DragTo turns a screen point into a 0..1 fraction, and UpdateVisuals
 * turns the value back into such a fraction, both flipping it for reversed directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Screen bounds of a rect transform.
glm::vec4 ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Taking the extremes of all four corners keeps lo below hi even for a mirrored rect. The
    // result holds lo in x, y and hi in z, w.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi};
}
}  // namespace

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 is at
    // 0.5, but at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

float Slider::Clamp(float v) const {
    if (!std::isfinite(v)) v = minValue;  // a corrupt saved value falls back to the minimum
    // The minimum may be set above the maximum, while std::clamp requires ordered bounds.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamp(newValue);
    // Besides sparing needless events, this ends the recursion when a listener sets the same value
    // again.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke();
}

float Slider::GetNormalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Also works for a swapped range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // Unlike SetValue, which falls back to the minimum, non-finite input here leaves the value
    // alone.
    if (!std::isfinite(normalized)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction v) {
    direction = v;
    UpdateVisuals();
}

bool Slider::IsVertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

// True where the value grows against the screen axis, that is towards the left or the bottom.
bool Slider::IsReversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::SetFillRect(RectTransform* v) {
    fillRect = Ref<RectTransform>(v);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* v) {
    handleRect = Ref<RectTransform>(v);
    UpdateVisuals();
}

void Slider::DragTo(const glm::vec2& screenPoint) {
    if (!interactable || !IsActiveAndEnabled()) return;
    // The handle travels inside its parent (a slide area inset by half a
    // handle), so the pointer maps onto that area when there is one.
    const RectTransform* area = dynamic_cast<RectTransform*>(&GetTransform());
    if (const RectTransform* handle = handleRect.Get())
        if (auto* parent = dynamic_cast<const RectTransform*>(handle->GetParent())) area = parent;
    if (!area) return;
    const glm::vec4 bounds = ScreenBounds(*area);
    const int axis = IsVertical() ? 1 : 0;
    // Indexing by axis picks x and z for a horizontal slider, y and w for a vertical one.
    const float length = bounds[axis + 2] - bounds[axis];
    if (length <= 0.0f) return;
    // On an area from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed; points
    // beyond the ends stick to them.
    float t = std::clamp((screenPoint[axis] - bounds[axis]) / length, 0.0f, 1.0f);
    if (IsReversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnEnable() {
    // Set skips the visuals for an unchanged value, so the rects are matched to the stored value
    // here.
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    const int axis = IsVertical() ? 1 : 0;
    const float t = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // The fill covers the whole rect except along the slider's axis: at 0.25 it spans 0..0.25,
        // or 0.75..1 when reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        if (IsReversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors give the handle no stretch along the axis, so its sizeDelta alone sets its
        // length there.
        lo[axis] = hi[axis] = IsReversed() ? 1.0f - t : t;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

}  // namespace engine
