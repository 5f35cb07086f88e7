/*
 * Moves whole bodies without skeletons' keyframes: each motion is a pure function from time and
 * speed to a pose of offset, tilt and stretch. No state is kept between calls, so the same time
 * and speed give the same pose. RegisterFarmMotions ties the functions to state names, and only
 * Walk uses the speed.
 */
#include "content/motions/FarmMotions.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MotionLibrary.h"

namespace content {

namespace {

constexpr float TAU = 6.2831853f;
// The Animator float the characters keep their walking speed in.
constexpr const char* SPEED_PARAMETER = "walkSpeed";

engine::MotionPose Walk(float time, float speed) {
    engine::MotionPose pose;
    // The sign is dropped, so backing up looks like walking, and at speed 0 the body still moves
    // at a pace of 0.3.
    const float pace = std::clamp(std::abs(speed), 0.3f, 6.0f);
    // At speed 2 this gives 2.2 sways a second and, through abs below, 4.4 bobs; amount is then at
    // its full 1.
    const float phase = time * pace * 2.2f * TAU / 2.0f;
    const float amount = std::min(1.0f, pace / 2.0f);
    pose.offset.y = std::abs(std::sin(phase)) * 0.05f * amount;
    pose.roll = std::sin(phase) * 6.0f * amount;
    pose.pitch = std::cos(phase * 2.0f) * 2.0f * amount;
    return pose;
}

engine::MotionPose Sit(float, float) {
    engine::MotionPose pose;
    pose.offset.y = -0.06f;
    pose.pitch = -18.0f;
    return pose;
}

engine::MotionPose Milk(float time, float) {
    engine::MotionPose pose;
    pose.pitch = 8.0f + 6.0f * (0.5f + 0.5f * std::sin(time * 2.0f * TAU));
    return pose;
}

engine::MotionPose Attack(float time, float) {
    engine::MotionPose pose;
    // One lunge takes 0.6 seconds: out in the first 0.18, back in the other 0.42. At 0.09, t is
    // 0.15 and lunge 0.5. Negative times count as 0, since fmod would keep their sign.
    const float t = std::fmod(std::max(time, 0.0f), 0.6f) / 0.6f;
    const float lunge = t < 0.3f ? t / 0.3f : std::max(0.0f, 1.0f - (t - 0.3f) / 0.7f);
    pose.offset.z = 0.25f * lunge;
    pose.pitch = 10.0f * lunge;
    return pose;
}

engine::MotionPose Eat(float time, float) {
    engine::MotionPose pose;
    pose.pitch = 20.0f + 3.0f * std::sin(time * 3.0f * TAU);
    return pose;
}

engine::MotionPose Breathe(float time, float) {
    engine::MotionPose pose;
    // One breath lasts about 2.9 seconds and changes the height by 1.5 percent either way.
    pose.scaleY = 1.0f + 0.015f * std::sin(time * 0.35f * TAU);
    return pose;
}

}  // namespace

void RegisterFarmMotions() {
    using engine::MotionLibrary;
    // Tried in this order: a "walkToSit" state walks.
    MotionLibrary::Register("walk", Walk);
    MotionLibrary::Register("run", Walk);
    MotionLibrary::Register("sit", Sit);
    MotionLibrary::Register("milk", Milk);
    MotionLibrary::Register("attack", Attack);
    // The lizard's snap at a cat: the same lunge.
    MotionLibrary::Register("bite", Attack);
    MotionLibrary::Register("eat", Eat);
    MotionLibrary::RegisterIdle(Breathe);
    MotionLibrary::SetSpeedParameter(SPEED_PARAMETER);
}

}  // namespace content
