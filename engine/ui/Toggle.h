#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An on/off control. The check graphic is enabled while the toggle is on.
// onValueChanged runs after each change of the value; read GetIsOn there.
class Toggle : public Component {
    ENGINE_COMPONENT(Toggle)
  public:
    Event onValueChanged;

    bool GetIsOn() const { return isOn; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool value);
    // Sets the value without running onValueChanged (restoring saved state).
    void SetIsOnWithoutNotify(bool value);

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // A tap: flips the value when interactable, enabled and shown.
    bool Click();

    Graphic* GetCheckGraphic() const { return checkGraphic.Get(); }
    void SetCheckGraphic(Graphic* value);

    void OnEnable() override;

  private:
    void ShowCheck() const;

    bool isOn = false;
    bool interactable = true;
    Ref<Graphic> checkGraphic;
};

}  // namespace engine
