/*
 * Keeps a switch's knob, label, backgrounds and on flag in step: both ToggleButton forms move the
 * knob, then call Show for the rest. A missing scene reference skips only its own part.
 */
#include "game/ui/ButtonToggle.h"

#include <cmath>

#include "engine/core/Transform.h"

float ButtonToggle::KnobX() const {
    const engine::GameObject* knob = bubble.Get();
    return knob ? knob->GetTransform().GetLocalPosition().x : 0.0f;
}

void ButtonToggle::SetKnobX(float x) {
    if (engine::GameObject* knob = bubble.Get()) {
        glm::vec3 position = knob->GetTransform().GetLocalPosition();
        position.x = x;
        knob->GetTransform().SetLocalPosition(position);
    }
}

void ButtonToggle::Show(bool isOn) {
    if (engine::Text* label = text.Get()) {
        label->SetText(isOn ? ON_TEXT : OFF_TEXT);
    }
    ToggleGreenRed(isOn);
    on = isOn;
}

void ButtonToggle::ToggleButton() {
    SetKnobX(-KnobX());
    Show(!on);
}

void ButtonToggle::ToggleButton(bool isOn) {
    // The distance comes from the knob itself, whichever side it is on: from x = -40, on gives 40
    // and off stays at -40.
    const float side = std::fabs(KnobX());
    SetKnobX(isOn ? side : -side);
    Show(isOn);
}

void ButtonToggle::ToggleGreenRed(bool isGreen) {
    if (engine::GameObject* background = green.Get()) {
        background->SetActive(isGreen);
    }
    if (engine::GameObject* background = red.Get()) {
        background->SetActive(!isGreen);
    }
}
