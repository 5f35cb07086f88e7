#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// A mesh as a drawer wants it: each corner stored once and triangles as
// indices. A corner carries no normal; the face's normal comes from the
// triangle itself when it is drawn, so the flat-shaded look of MeshData is
// kept while corners that faces share are shaded once.
struct IndexedVertex {
    glm::vec3 position;
    glm::vec3 color;
    float part;
};

struct IndexedMesh {
    std::vector<IndexedVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// The same triangles in the same order, with corners of equal position,
// colour and part merged.
IndexedMesh IndexMesh(const MeshData& mesh);

}  // namespace engine
