#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

enum class ForceMode {
    Force,           // mass-scaled, over the next step
    Acceleration,    // over the next step, mass ignored
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, mass ignored
};

// Axes the physics step leaves alone. Code that sets the transform is not
// held back.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}

// A body the physics step moves: gravity, forces, drag, and the push out of
// solid colliders. The colliders on its object and its descendants move with
// it. A kinematic body moves only by MovePosition/MoveRotation or by code and
// pushes other bodies without being pushed. Angles are in degrees.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // settings and velocities; not pending moves

    // --- settings -------------------------------------------------------------
    float GetMass() const { return mass; }
    void SetMass(float value);  // kept above zero
    float GetDrag() const { return drag; }
    void SetDrag(float value);  // per second; 0 or more
    float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value) { useGravity = value; }
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    RigidbodyConstraints GetConstraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);
    bool HasConstraint(RigidbodyConstraints flag) const {
        return (static_cast<int>(constraints) & static_cast<int>(flag)) == static_cast<int>(flag);
    }
    // All three rotation freezes at once.
    bool GetFreezeRotation() const { return HasConstraint(RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool value);

    // --- state ----------------------------------------------------------------
    glm::vec3 GetVelocity() const { return velocity; }
    void SetVelocity(const glm::vec3& value);                         // frozen axes stay 0
    glm::vec3 GetAngularVelocity() const { return angularVelocity; }  // degrees per second
    void SetAngularVelocity(const glm::vec3& value);
    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;

    // --- operations -------------------------------------------------------------
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body there in the next physics step (kinematic bodies move
    // this way; others are put there as by a teleport).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void Awake() override;

  private:
    friend class detail::PhysicsWorld;

    glm::vec3 MaskLinear(glm::vec3 value) const;
    glm::vec3 MaskAngular(glm::vec3 value) const;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 accumulatedAcceleration{0.0f};  // forces of this step, divided by mass
    std::optional<glm::vec3> pendingPosition;
    std::optional<glm::quat> pendingRotation;
};

}  // namespace engine
