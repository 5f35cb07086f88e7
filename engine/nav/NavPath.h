#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The corners of a path on the navmesh, start and end included.
struct NavPath {
    std::vector<glm::vec3> corners;
    // False when the end (clamped onto the mesh) cannot be reached; the
    // corners then lead to the reachable point nearest to it.
    bool complete = false;

    bool IsEmpty() const { return corners.empty(); }
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
