#pragma once

namespace engine {

// Routes this frame's touches and the mouse wheel to the dragged widgets:
// a press on a Slider sets and drags its value, a press on an InputField
// focuses it (a press anywhere else ends the focused field's edit), and a
// finger that travels past DRAG_THRESHOLD inside a ScrollRect scrolls it,
// cancelling the press of a button it started on. The nearest of these
// widgets above the touched graphic takes the touch. EventSystem::Process
// runs it after the clicks.
class WidgetInput {
  public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // pixels

    static void Process();
    // Forgets every drag in progress (tests).
    static void Reset();
};

}  // namespace engine
