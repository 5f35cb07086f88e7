#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

class HeightField;

namespace detail {

class PhysicsWorld;

// A collider's shape in world space, the common form every query works on.
// Round shapes are upright capsules (a sphere has no segment); boxes turn
// about Y only; a terrain is a height field moved by a translation.
struct WorldShape {
    enum class Kind { Round, Box, Terrain };
    Kind kind = Kind::Round;
    glm::vec3 center{0.0f};
    float radius = 0.0f;       // Round
    float halfSegment = 0.0f;  // Round: half the distance between the end spheres' centres
    glm::vec3 extents{0.0f};   // Box: half-size along its own axes
    float yawCos = 1.0f;       // Box: its X axis is (yawCos, 0, -yawSin), Z (yawSin, 0, yawCos)
    float yawSin = 0.0f;
    const HeightField* field = nullptr;  // Terrain
    glm::vec3 offset{0.0f};              // Terrain: the terrain object's position

    Bounds GetBounds() const;  // a terrain's reaches far below its surface
};

// Penetration of a into b. normal points from b towards a; moving a by
// push * depth separates them (push is the normal except against a terrain,
// which lifts straight up). depth is negative for a gap.
struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 push{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
    float depth = 0.0f;
};

// The contact of a and b when they overlap or lie within margin of each
// other; terrains are infinitely deep, two terrains never touch.
std::optional<Contact> ComputeContact(const WorldShape& a, const WorldShape& b, float margin);

// The first entry of the ray into the shape within maxDistance. A ray that
// starts inside a shape does not hit it; a terrain is hit from above only.
bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance,
                  glm::vec3& normal);

}  // namespace detail
}  // namespace engine
