#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace engine {

// The six planes of a view volume, in the order left, right, bottom, top,
// near, far, each normalised with its normal pointing into the volume.
using FrustumPlanes = std::array<Plane, 6>;

// Planes of a world-to-clip matrix with OpenGL depth (-w..w), as
// glm::perspectiveLH_NO and orthoLH_NO give (Gribb and Hartmann's method).
inline FrustumPlanes ExtractFrustumPlanes(const glm::mat4& worldToClip) {
    // glm is column-major: row i is (m[0][i], m[1][i], m[2][i], m[3][i]).
    auto row = [&](int i) {
        return glm::vec4(worldToClip[0][i], worldToClip[1][i], worldToClip[2][i],
                         worldToClip[3][i]);
    };
    const glm::vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 normal(rows[i]);
        const float length = glm::length(normal);
        planes[i].normal = length > 0.0f ? normal / length : normal;
        planes[i].distance = length > 0.0f ? rows[i].w / length : rows[i].w;
    }
    return planes;
}

// True when the box lies inside the volume or crosses it (a conservative
// test: a box just outside a corner may pass).
inline bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The corner furthest along the normal; if even it is outside, all are.
        const glm::vec3 corner =
            bounds.center +
            glm::vec3(plane.normal.x >= 0.0f ? bounds.extents.x : -bounds.extents.x,
                      plane.normal.y >= 0.0f ? bounds.extents.y : -bounds.extents.y,
                      plane.normal.z >= 0.0f ? bounds.extents.z : -bounds.extents.z);
        if (plane.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
