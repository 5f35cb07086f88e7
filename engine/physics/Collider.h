#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

// Base of the shapes the physics layer sees. A collider takes part while it
// is enabled (Component::SetEnabled) and its object is active; its layer is
// its object's. A trigger only reports overlaps; a solid collider also keeps
// bodies out. Switching a collider off, deactivating or destroying its object
// sends the exits of its current contacts at once, and nothing after.
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }

    // Sliding friction (Coulomb, 0 = ice) of a body resting on a surface;
    // of the two colliders in contact the larger value counts.
    float GetFriction() const { return friction; }
    void SetFriction(float value);

    // The body this collider moves with: the nearest one on its object or an
    // ancestor; nullptr for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    // The world box around the shape.
    Bounds GetBounds() const;
    // This collider alone, triggers included; starting inside gives no hit.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape in world space, from the transform as it is now; worked out
    // again only once the transform, an ancestor's or the shape's own
    // settings have changed since.
    const detail::WorldShape& GetWorldShape() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual detail::WorldShape ComputeWorldShape() const = 0;
    // A setting the shape is computed from has changed.
    void ShapeChanged() { shapeKept = false; }

  private:
    friend class detail::PhysicsWorld;

    bool isTrigger = false;
    float friction = 0.0f;
    // Where the physics step last left the object, to tell objects moved by
    // code or agents from ones standing still; not copied.
    glm::vec3 lastStepPosition{0.0f};
    bool hasLastStepPosition = false;
    // The world shape and its box as last computed, for the transform and
    // its stamp then; not copied.
    mutable bool shapeKept = false;
    mutable const Transform* shapeTransform = nullptr;
    mutable std::uint64_t shapeStamp = 0;
    mutable detail::WorldShape keptShape;
    mutable Bounds keptBounds;
};

}  // namespace engine
