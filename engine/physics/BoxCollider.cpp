#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}
}  // namespace

detail::WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    detail::WorldShape shape;
    shape.kind = detail::WorldShape::Kind::Box;
    shape.center = t.TransformPoint(center);
    const glm::vec3 s(NonNegative(size.x), NonNegative(size.y), NonNegative(size.z));
    shape.extents = 0.5f * s * glm::abs(t.GetLossyScale());
    // The yaw from the forward axis seen from above; an object pitched
    // straight up or down takes it from its right axis instead.
    const glm::quat rotation = t.GetRotation();
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    float yaw;
    if (forward.x * forward.x + forward.z * forward.z > 1e-6f) {
        yaw = std::atan2(forward.x, forward.z);
    } else {
        const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        yaw = std::atan2(-right.z, right.x);
    }
    shape.yawCos = std::cos(yaw);
    shape.yawSin = std::sin(yaw);
    return shape;
}

}  // namespace engine
