/*
 * Keeps a collider's world shape and box for as long as the transform's stamp stands still, and
 * casts rays against that shape alone. GetWorldShape is where both are refreshed, so the bounds
 * and the raycast go through it first.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The kept shape and last step position start at their defaults, so a copy computes its own on
// first use.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), friction(other.friction) {}

void Collider::SetFriction(float value) {
    friction = std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

const detail::WorldShape& Collider::GetWorldShape() const {
    const Transform& t = GetTransform();
    const std::uint64_t stamp = t.GetWorldStamp();
    // The address is compared too, so an equal stamp on another transform does not pass for this
    // one.
    if (!shapeKept || shapeTransform != &t || shapeStamp != stamp) {
        keptShape = ComputeWorldShape();
        keptBounds = keptShape.GetBounds();
        shapeKept = true;
        shapeTransform = &t;
        shapeStamp = stamp;
    }
    return keptShape;
}

Bounds Collider::GetBounds() const {
    // Called for its side effect of refreshing keptBounds.
    GetWorldShape();
    return keptBounds;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Negated so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    float distance;
    glm::vec3 normal;
    if (!detail::RaycastShape(GetWorldShape(), ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.transform = &GetTransform();
    hit.gameObject = &GetGameObject();
    hit.rigidbody = GetAttachedRigidbody();
    return true;
}

void Collider::Awake() {
    Physics::Install();
}

void Collider::OnEnable() {
    // A move made while disabled is then not measured from the old position.
    hasLastStepPosition = false;
}

void Collider::OnDisable() {
    detail::PhysicsWorld::Get().OnColliderDisabled(*this);
}

}  // namespace engine
