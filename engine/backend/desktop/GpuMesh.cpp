/*
 * Puts indexed triangles into GL buffers and draws them. Both uploads start with Begin, which
 * leaves the new vertex array bound so that the Attribute calls after it are recorded there, and
 * they unbind it once the layout is complete. A GpuMesh holds plain handles and has no destructor:
 * copies share the same buffers, and Release must be called once for all of them.
 */
#include "engine/backend/desktop/GpuMesh.h"

#include <cstddef>

#include "engine/render/IndexedMesh.h"

namespace engine {

namespace {

GpuMesh Begin(const void* vertices, std::size_t vertexBytes,
              const std::vector<std::uint32_t>& indices) {
    GpuMesh mesh;
    mesh.count = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    // The vertex array remembers this binding, so Draw needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return mesh;
}

// Takes its data from the buffer bound to GL_ARRAY_BUFFER at the time of the call, so it must
// follow Begin.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace

GpuMesh GpuMesh::Upload(const IndexedMesh& data) {
    GpuMesh mesh =
        Begin(data.vertices.data(), data.vertices.size() * sizeof(IndexedVertex), data.indices);
    constexpr GLsizei STRIDE = sizeof(IndexedVertex);
    Attribute(0, 3, STRIDE, offsetof(IndexedVertex, position));
    Attribute(1, 3, STRIDE, offsetof(IndexedVertex, color));
    Attribute(2, 1, STRIDE, offsetof(IndexedVertex, part));
    glBindVertexArray(0);
    return mesh;
}

GpuMesh GpuMesh::UploadPositions(const std::vector<glm::vec3>& positions,
                                 const std::vector<std::uint32_t>& indices) {
    GpuMesh mesh = Begin(positions.data(), positions.size() * sizeof(glm::vec3), indices);
    Attribute(0, 3, sizeof(glm::vec3), 0);
    glBindVertexArray(0);
    return mesh;
}

void GpuMesh::Draw() const {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

// GL ignores handle 0 when deleting, so an empty or already released mesh can be released again.
void GpuMesh::Release() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
    vao = vbo = ebo = 0;
    count = 0;
}

}  // namespace engine
