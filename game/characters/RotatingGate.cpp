/*
 * Turns the gate by speed times frame time and reverses it once the counted-down degrees of the
 * swing run out.
 */
#include "game/characters/RotatingGate.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotatingGate::Start() {
    rotationAngleDelta = rotationAngle;
}

void RotatingGate::Update() {
    const float step = rotationSpeed * engine::Time::deltaTime;
    engine::Transform& transform = GetTransform();
    // About the gate's own up axis.
    transform.SetLocalRotation(transform.GetLocalRotation() *
                               glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Counted without sign, as rotationSpeed changes sign at each reversal; 150 degrees at 20 per
    // second take 7.5 s.
    rotationAngleDelta -= std::abs(step);
    if (rotationAngleDelta <= 0.0f) {
        rotationAngleDelta = rotationAngle;
        rotationSpeed = -rotationSpeed;
    }
}
