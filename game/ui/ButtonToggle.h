#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// An on/off switch: a knob that jumps between two mirrored sides, an
// "ON"/"OFF" label and a green or red background.
class ButtonToggle : public engine::Component {
    ENGINE_COMPONENT(ButtonToggle)
  public:
    static constexpr const char* ON_TEXT = "ON";
    static constexpr const char* OFF_TEXT = "OFF";

    // Flips the switch; the action of the switch's own button.
    void ToggleButton();
    // Shows a state outright.
    void ToggleButton(bool isOn);
    void ToggleGreenRed(bool isGreen);
    bool IsOn() const { return on; }

    // Set in the scene. The knob's local x tells the side: right is on.
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> red;
    engine::Ref<engine::GameObject> green;
    bool on = true;

  private:
    void SetKnobX(float x);
    float KnobX() const;
    void Show(bool isOn);
};
