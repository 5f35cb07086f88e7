#pragma once

#include "engine/core/Component.h"

// A gate that swings back and forth about its vertical axis: rotationAngle
// degrees one way, then back. The last step of a swing is not cut short, so
// a swing turns up to one frame's step more than the angle.
class RotatingGate : public engine::Component {
    ENGINE_COMPONENT(RotatingGate)
  public:
    float rotationSpeed = 20.0f;   // degrees per second, signed: the swing's direction
    float rotationAngle = 150.0f;  // degrees of one swing
    float rotationAngleDelta = 0.0f;

    void Start() override;
    void Update() override;
};
