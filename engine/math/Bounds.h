#pragma once

#include <algorithm>
#include <array>
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box by centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // size is the full edge length, as the usual engine's constructor takes it.
    Bounds(const glm::vec3& boxCenter, const glm::vec3& size)
        : center(boxCenter), extents(size * 0.5f) {}

    glm::vec3 GetSize() const { return extents * 2.0f; }
    glm::vec3 GetMin() const { return center - extents; }
    glm::vec3 GetMax() const { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // Faces included.
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 min = GetMin(), max = GetMax();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
    void Encapsulate(const glm::vec3& point) {
        SetMinMax(glm::min(GetMin(), point), glm::max(GetMax(), point));
    }

    // The box around this box's eight corners carried through the matrix.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
        // Half-size of the rotated box: sum of the absolute axes scaled by extents.
        const glm::mat3 axes(matrix);
        glm::vec3 newExtents(0.0f);
        for (int axis = 0; axis < 3; ++axis) newExtents += glm::abs(axes[axis]) * extents[axis];
        Bounds out;
        out.center = newCenter;
        out.extents = newExtents;
        return out;
    }
};

}  // namespace engine
