/*
 * Turns mouse drags and wheel steps into press, move and release calls for two fingers on Input.
 * The held flag pairs a drag's press with one release or cancel; Move, End and Cancel do nothing
 * without a drag.
 */
#include "engine/input/MousePinch.h"

#include "engine/input/Input.h"

namespace engine {

void MousePinch::Begin(const glm::vec2& pinchCentre, const glm::vec2& pointer) {
    if (held) End();
    centre = pinchCentre;
    last = pointer;
    held = true;
    Input::PressFinger(FIRST_FINGER, pointer);
    Input::PressFinger(SECOND_FINGER, Mirror(pointer));
}

void MousePinch::Move(const glm::vec2& pointer) {
    if (!held) return;
    last = pointer;
    Input::MoveFinger(FIRST_FINGER, pointer);
    Input::MoveFinger(SECOND_FINGER, Mirror(pointer));
}

void MousePinch::End() {
    if (!held) return;
    held = false;
    Input::ReleaseFinger(FIRST_FINGER, last);
    Input::ReleaseFinger(SECOND_FINGER, Mirror(last));
}

void MousePinch::Cancel() {
    if (!held) return;
    held = false;
    Input::CancelFinger(FIRST_FINGER);
    Input::CancelFinger(SECOND_FINGER);
}

void MousePinch::Wheel(const glm::vec2& pointer, float notches) {
    if (held || notches == 0.0f) return;
    const glm::vec2 from(WHEEL_HALF_SPAN, 0.0f);
    // Three notches up give 120 + 3 * 30 = 210; four down would give 0, so the floor of 1 keeps
    // the fingers from meeting or swapping sides.
    const glm::vec2 to(glm::max(1.0f, WHEEL_HALF_SPAN + notches * WHEEL_STEP), 0.0f);
    Input::PressFinger(FIRST_FINGER, pointer - from);
    Input::PressFinger(SECOND_FINGER, pointer + from);
    Input::MoveFinger(FIRST_FINGER, pointer - to);
    Input::MoveFinger(SECOND_FINGER, pointer + to);
    Input::ReleaseFinger(FIRST_FINGER);
    Input::ReleaseFinger(SECOND_FINGER);
}

}  // namespace engine
