#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A value between a minimum and a maximum, set by code or by dragging along
// the slider's rect (a Graphic on the slider's object takes the touches).
// With a fill rect and a handle rect, their anchors follow the value; without
// them the desktop renderer draws a track, fill and handle in the rect.
// onValueChanged runs after each change of the value; read GetValue there.
class Slider : public Component {
    ENGINE_COMPONENT(Slider)
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event onValueChanged;

    float GetMinValue() const { return minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float GetValue() const { return value; }
    // Clamped to the range (and rounded with whole numbers); runs
    // onValueChanged when the stored value changes.
    void SetValue(float newValue);
    // The same without onValueChanged (restoring saved settings).
    void SetValueWithoutNotify(float newValue);
    // The value as 0..1 of the range; 0 when the range is empty.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }

    RectTransform* GetFillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* GetHandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* value);

    // Sets the value from a screen point along the drag area (a pointer
    // pressed or dragged on the slider); ignored when not interactable.
    void DragTo(const glm::vec2& screenPoint);
    bool IsVertical() const;
    bool IsReversed() const;

    void OnEnable() override;

  private:
    float Clamp(float v) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

}  // namespace engine
