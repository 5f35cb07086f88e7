/*
 * Places an upright capsule in world space from the object's transform and its own settings; the
 * base class calls this when its kept shape is stale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
}  // namespace

detail::WorldShape CapsuleCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.GetLossyScale());
    detail::WorldShape shape;
    shape.kind = detail::WorldShape::Kind::Round;
    shape.center = t.TransformPoint(center);
    shape.radius = NonNegative(radius) * std::max(scale.x, scale.z);
    const float fullHeight = NonNegative(height) * scale.y;
    // Radius 0.5 and height 2 give 0.5; a height below the diameter gives 0, a sphere.
    shape.halfSegment = std::max(0.0f, 0.5f * fullHeight - shape.radius);
    return shape;
}

}  // namespace engine
