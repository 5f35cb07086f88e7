#pragma once

#include <glm/glm.hpp>

namespace engine {

// Two-finger gestures made with a mouse, for a desktop without a touch
// screen: a Ctrl+drag holds two fingers mirrored through a fixed centre (so
// the fingers spread as the pointer leaves the centre and close as it comes
// back), and a wheel notch is one short pinch around the pointer. The fingers
// are fed to Input as fingers 1 and 2, never finger 0: finger 0 is the mouse,
// and a pinch must not press or click what lies under the pointer.
class MousePinch {
  public:
    static constexpr int FIRST_FINGER = 1;
    static constexpr int SECOND_FINGER = 2;
    // Half the finger distance at which a wheel pinch starts, and how much
    // each notch spreads (positive notches) or closes (negative) it, pixels.
    static constexpr float WHEEL_HALF_SPAN = 120.0f;
    static constexpr float WHEEL_STEP = 30.0f;

    // Ctrl+drag: both fingers down, mirrored through `centre`.
    void Begin(const glm::vec2& centre, const glm::vec2& pointer);
    void Move(const glm::vec2& pointer);
    void End();
    void Cancel();
    bool IsHeld() const { return held; }

    // One wheel step: fingers down, moved apart or together, lifted; the
    // input layer shows them over three frames (began, moved, ended).
    // Ignored while a Ctrl+drag holds the fingers.
    void Wheel(const glm::vec2& pointer, float notches);

  private:
    glm::vec2 Mirror(const glm::vec2& pointer) const { return 2.0f * centre - pointer; }

    glm::vec2 centre{0.0f};
    glm::vec2 last{0.0f};
    bool held = false;
};

}  // namespace engine
