#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct IndexedMesh;

// Indexed triangles in GL buffers. Meshes carry position, colour and part
// (attributes 0, 1, 2); ground grids positions only (attribute 0).
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;

    static GpuMesh Upload(const IndexedMesh& mesh);
    static GpuMesh UploadPositions(const std::vector<glm::vec3>& positions,
                                   const std::vector<std::uint32_t>& indices);
    void Draw() const;
    void Release();
};

}  // namespace engine
