#pragma once

#include <cmath>
#include <glm/glm.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"

namespace engine {

// The points p with dot(normal, p) + distance == 0; normal is a unit vector
// and the positive side is the one it points to.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, float inDistance)
        : normal(glm::normalize(inNormal)), distance(inDistance) {}
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& point) const {
        return glm::dot(normal, point) + distance;
    }
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // Distance along the ray to the plane. False for a ray parallel to it
    // (enter 0) or one pointing away (enter negative, as the usual engine does).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float toPlane = -glm::dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
