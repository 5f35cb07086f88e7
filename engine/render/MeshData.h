#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A flat-shaded triangle list: three vertices per triangle, each with the
// face's normal, a colour and the material slot (part) it belongs to.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 color;
    float part;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
};

}  // namespace engine
