#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A clickable control. onClick's scene-bound listeners are copied with the
// object (remapped into the copy); code listeners stay with this button.
class Button : public Component {
    ENGINE_COMPONENT(Button)
  public:
    Event onClick;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Whether a click would run now: interactable, enabled and shown.
    bool CanClick() const;
    // Runs onClick when the button can be clicked; returns whether it ran.
    bool Click();

    // The graphic that shows the button's state and receives touches.
    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value) { targetGraphic = Ref<Graphic>(value); }

  private:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
};

}  // namespace engine
