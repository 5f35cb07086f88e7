#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A linked GLSL 3.30 program. Compile or link errors throw std::runtime_error
// with the driver's log, so a broken shader fails at start, not as a black frame.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    void Use() const { glUseProgram(program); }

    void SetInt(const char* name, int value) const;
    void SetFloat(const char* name, float value) const;
    void SetVec2(const char* name, const glm::vec2& value) const;
    void SetVec3(const char* name, const glm::vec3& value) const;
    void SetVec4(const char* name, const glm::vec4& value) const;
    void SetMat4(const char* name, const glm::mat4& value) const;
    void SetIVec2(const char* name, const glm::ivec2& value) const;
    void SetVec4Array(const char* name, const glm::vec4* values, int count) const;

  private:
    // Looked up once a name; `name` must outlive the program (a literal).
    GLint Location(const char* name) const;

    GLuint program = 0;
    mutable std::vector<std::pair<const char*, GLint>> locations;
};

}  // namespace engine
