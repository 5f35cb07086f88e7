/*
 * Gates onClick: Click invokes the event only while CanClick holds, and reports whether it did.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace engine {

bool Button::CanClick() const {
    return interactable && IsActiveAndEnabled();
}

bool Button::Click() {
    if (!CanClick()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
