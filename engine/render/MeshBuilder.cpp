/*
 * Builds low-poly solids as a flat list of independent triangles. The shape methods compute
 * corners and hand them to Triangle, the one place that appends vertices, which stamps each with
 * the current colour and part; so Color must come before the shapes it is meant for. Each shape
 * also passes a reference point behind the face, from which Triangle settles the normal's
 * direction. Round shapes get their segment count through Segments, which reads a per-thread
 * detail factor that CoarseScope sets and restores.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

thread_local float roundDetail = 1.0f;

// Scales and rounds the count, then applies the floor that keeps the shape solid: 8 asked at
// detail 0.25 gives 2, which a least of 3 raises to 3.
int Segments(int asked, int least) {
    return std::max(least, static_cast<int>(std::lround(static_cast<float>(asked) * roundDetail)));
}

}  // namespace

// The fraction replaces the current one instead of multiplying it, so nested scopes of 0.5 still
// give 0.5.
MeshBuilder::CoarseScope::CoarseScope(float fraction) : previous(roundDetail) {
    roundDetail = fraction;
}

MeshBuilder::CoarseScope::~CoarseScope() {
    roundDetail = previous;
}

MeshBuilder& MeshBuilder::Color(const glm::vec3& value, int slot) {
    color = value;
    part = static_cast<float>(slot);
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                   const glm::vec3& inside) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The cross product's length is twice the area, so collapsed triangles are dropped here,
    // before the division by a near-zero length.
    if (length < 1e-9f) return *this;
    normal /= length;
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) normal = -normal;
    for (const glm::vec3& p : {a, b, c}) mesh.vertices.push_back({p, normal, color, part});
    return *this;
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size) {
    return TiltedBox(center, size, 0.0f, 0.0f);
}

MeshBuilder& MeshBuilder::TiltedBox(const glm::vec3& center, const glm::vec3& size,
                                    float yawDegrees, float pitchDegrees) {
    // Applied right to left: a corner is pitched first, then yawed, then moved to the centre.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), center);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    const glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    // Bits 0, 1 and 2 of the index pick the positive x, y and z side, so corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        c[i] = glm::vec3(
            m * glm::vec4((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z, 1.0f));
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Triangle(c[f[0]], c[f[1]], c[f[2]], center);
        Triangle(c[f[0]], c[f[2]], c[f[3]], center);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(const glm::vec3& center, const glm::vec3& radii, int asked) {
    const int segments = Segments(asked, 4);
    const int rings = std::max(3, segments / 2 + 1);
    const auto point = [&](int ring, int seg) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / rings;
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / segments;
        return center + radii * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                                          std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                            d = point(r, s + 1);
            // At the poles a ring shrinks to a point, so the first and last bands give one
            // triangle per segment instead of two: 8 segments make 5 bands and 64 triangles.
            if (r > 0) Triangle(a, b, d, center);
            if (r < rings - 1) Triangle(b, c, d, center);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA,
                                   float radiusB, int asked) {
    const int segments = Segments(asked, 3);
    const glm::vec3 axis = glm::normalize(b - a);
    // The helper changes when the axis is nearly vertical, because the cross product of parallel
    // vectors has no direction. For a like reason a and b must differ, or there is no axis to
    // normalise.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    // Side faces point away from the axis, caps along it.
    const auto onAxis = [&](const glm::vec3& p, const glm::vec3& q, const glm::vec3& r) {
        const glm::vec3 centroid = (p + q + r) / 3.0f;
        return a + axis * glm::dot(centroid - a, axis);
    };
    for (int s = 0; s < segments; ++s) {
        const float p0 = glm::two_pi<float>() * s / segments;
        const float p1 = glm::two_pi<float>() * (s + 1) / segments;
        const glm::vec3 d0 = u * std::cos(p0) + v * std::sin(p0);
        const glm::vec3 d1 = u * std::cos(p1) + v * std::sin(p1);
        const glm::vec3 a0 = a + d0 * radiusA, a1 = a + d1 * radiusA;
        const glm::vec3 b0 = b + d0 * radiusB, b1 = b + d1 * radiusB;
        // A zero radius puts both corners of that end on the axis, so its side triangle and its
        // cap are left out and a cone remains.
        if (radiusA > 0.0f) Triangle(a0, a1, b1, onAxis(a0, a1, b1));
        if (radiusB > 0.0f) Triangle(a0, b1, b0, onAxis(a0, b1, b0));
        if (radiusA > 0.0f) Triangle(a, a0, a1, a + axis);
        if (radiusB > 0.0f) Triangle(b, b0, b1, b - axis);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Ring(const glm::vec3& center, float inner, float outer, int asked) {
    const int segments = Segments(asked, 6);
    for (int s = 0; s < segments; ++s) {
        const float p0 = glm::two_pi<float>() * s / segments;
        const float p1 = glm::two_pi<float>() * (s + 1) / segments;
        const glm::vec3 d0(std::cos(p0), 0, std::sin(p0)), d1(std::cos(p1), 0, std::sin(p1));
        const glm::vec3 below = center - glm::vec3(0, 1, 0);
        Triangle(center + d0 * inner, center + d0 * outer, center + d1 * outer, below);
        Triangle(center + d0 * inner, center + d1 * outer, center + d1 * inner, below);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const glm::vec3& center, const glm::vec2& size) {
    const glm::vec3 h(size * 0.5f, 0.0f);
    const glm::vec3 a = center + glm::vec3(-h.x, -h.y, 0), b = center + glm::vec3(-h.x, h.y, 0),
                    c = center + glm::vec3(h.x, h.y, 0), d = center + glm::vec3(h.x, -h.y, 0);
    // Both sides, each lit from its own side.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 inside = center - glm::vec3(0, 0, side);
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }
    return *this;
}

}  // namespace engine
