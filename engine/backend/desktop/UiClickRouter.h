#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Graphic;
class Toggle;

// Clicks on the retained UI from a pointer, until the UI has an event system
// of its own: the topmost raycast-target graphic under the point takes the
// touch, and the nearest Button or Toggle on it or above it gets the click.
// A graphic without a control above it (a popup's backdrop) swallows the
// touch, so nothing below a modal can be clicked. Like a phone's UI, a click
// happens on release over the control that was pressed.
class UiClickRouter {
  public:
    // Root canvases, lowest first: by sorting order, then scene order.
    static std::vector<Canvas*> CanvasesInDrawOrder();
    // The topmost raycast-target graphic at the screen point, or nullptr.
    static Graphic* FindTopGraphicAt(const glm::vec2& screenPoint);
    // The control (Button or Toggle) that a touch at the point reaches, or nullptr.
    static Component* FindControlAt(const glm::vec2& screenPoint);
    // Whether the point is over any raycast-target UI graphic.
    static bool IsPointerOverUi(const glm::vec2& screenPoint);

    // Pointer down: remembers the control under it. Returns whether the UI took it.
    bool Press(const glm::vec2& screenPoint);
    // Pointer up: clicks the pressed control if the pointer is still over it.
    // Returns whether a click ran.
    bool Release(const glm::vec2& screenPoint);
    void Cancel() { pressed = nullptr; }

    // The control held down right now (press feedback), or nullptr.
    Component* GetPressed() const { return pressed.Get(); }

  private:
    Ref<Component> pressed;
};

}  // namespace engine
