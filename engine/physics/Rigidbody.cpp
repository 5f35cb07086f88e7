/*
 * Guards the numbers a body holds for the physics step: setters clamp settings, turn away
 * non-finite vectors and zero the frozen axes of velocities. Forces either gather as acceleration
 * or change velocity at once, and requested moves wait in pending fields. The transform is only
 * read here.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// AddForce divides by mass, so the mass must stay above zero.
constexpr float MIN_MASS = 1e-7f;
bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Gathered acceleration is left out along with the pending moves, so a copy starts with no force
// waiting.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      constraints(other.constraints),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity) {}

void Rigidbody::SetMass(float value) {
    mass = std::isfinite(value) ? std::max(MIN_MASS, value) : 1.0f;
}
void Rigidbody::SetDrag(float value) {
    drag = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}

void Rigidbody::SetKinematic(bool value) {
    isKinematic = value;
    if (isKinematic) accumulatedAcceleration = glm::vec3(0.0f);
}

// The new flags must be stored before masking, because the mask helpers read them; motion already
// under way on a newly frozen axis stops here.
void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value & RigidbodyConstraints::FreezeAll;
    velocity = MaskLinear(velocity);
    angularVelocity = MaskAngular(angularVelocity);
}

void Rigidbody::SetFreezeRotation(bool value) {
    // The complement stays within FreezeAll: position Y plus all rotations is 116, and 116 & 14
    // leaves 4, position Y alone.
    SetConstraints(value ? constraints | RigidbodyConstraints::FreezeRotation
                         : constraints & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (IsFinite(value)) velocity = MaskLinear(value);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (IsFinite(value)) angularVelocity = MaskAngular(value);
}

glm::vec3 Rigidbody::GetPosition() const {
    return GetTransform().GetPosition();
}
glm::quat Rigidbody::GetRotation() const {
    return GetTransform().GetRotation();
}

// A force of 10 on mass 2 adds 5 either way: to the gathered acceleration for Force, to the
// velocity for Impulse. Gathered acceleration is not masked here.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic || !IsFinite(force)) return;
    switch (mode) {
        case ForceMode::Force:
            accumulatedAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            accumulatedAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity = MaskLinear(velocity + force / mass);
            break;
        case ForceMode::VelocityChange:
            velocity = MaskLinear(velocity + force);
            break;
    }
}

// Until the step takes it the transform is unchanged, and a later call replaces an earlier one.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (IsFinite(position)) pendingPosition = position;
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    pendingRotation = rotation;
}

void Rigidbody::Awake() {
    Physics::Install();
}

glm::vec3 Rigidbody::MaskLinear(glm::vec3 value) const {
    if (HasConstraint(RigidbodyConstraints::FreezePositionX)) value.x = 0.0f;
    if (HasConstraint(RigidbodyConstraints::FreezePositionY)) value.y = 0.0f;
    if (HasConstraint(RigidbodyConstraints::FreezePositionZ)) value.z = 0.0f;
    return value;
}

glm::vec3 Rigidbody::MaskAngular(glm::vec3 value) const {
    if (HasConstraint(RigidbodyConstraints::FreezeRotationX)) value.x = 0.0f;
    if (HasConstraint(RigidbodyConstraints::FreezeRotationY)) value.y = 0.0f;
    if (HasConstraint(RigidbodyConstraints::FreezeRotationZ)) value.z = 0.0f;
    return value;
}

}  // namespace engine
