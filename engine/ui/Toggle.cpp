/*
 * SetIsOn goes through SetIsOnWithoutNotify, which stores the value and has ShowCheck copy it to
 * the check graphic; OnEnable and SetCheckGraphic repeat the copy, so a new or re-enabled graphic
 * matches the value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheck();
}

bool Toggle::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    SetIsOn(!isOn);
    return true;
}

void Toggle::SetCheckGraphic(Graphic* value) {
    checkGraphic = Ref<Graphic>(value);
    ShowCheck();
}

void Toggle::OnEnable() {
    ShowCheck();
}

void Toggle::ShowCheck() const {
    if (Graphic* check = checkGraphic.Get()) check->SetEnabled(isOn);
}

}  // namespace engine
