/*
 * Builds a shader program from two sources and feeds its uniforms by name. The constructor
 * compiles both stages and links them, or throws having freed what it made. After that each setter
 * passes through Location, which caches the lookup, and then a glUniform call. Those calls write
 * to the program currently in use, so Use must come before the setters. The object owns one GL
 * program, so it can be moved but not copied, and a GL context must be current throughout its
 * life.
 */
#include "engine/backend/desktop/GlProgram.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Returns a shader the caller must delete; on failure the log is copied out first, since deleting
// the shader loses it.
GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare GL handle that no destructor frees, so it is deleted here
        // before the error passes on.
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        // A constructor that throws never reaches the destructor, so the program must be deleted
        // by hand.
        glDeleteProgram(program);
        program = 0;
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : program(std::exchange(other.program, 0)), locations(std::move(other.locations)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program) glDeleteProgram(program);
        program = std::exchange(other.program, 0);
        locations = std::move(other.locations);
    }
    return *this;
}

GLint GlProgram::Location(const char* name) const {
    // Names are string literals: the same pointer comes back every frame.
    for (const auto& [known, location] : locations)
        if (known == name) return location;
    // The same name can sit at another address, for example a literal from another source file, so
    // the text is compared before GL is asked.
    for (const auto& [known, location] : locations)
        if (std::strcmp(known, name) == 0) return location;
    // An unknown or unused name gives -1, which is cached too; glUniform calls silently ignore
    // that location.
    const GLint location = glGetUniformLocation(program, name);
    locations.emplace_back(name, location);
    return location;
}

void GlProgram::SetInt(const char* name, int value) const {
    glUniform1i(Location(name), value);
}
void GlProgram::SetFloat(const char* name, float value) const {
    glUniform1f(Location(name), value);
}
void GlProgram::SetVec2(const char* name, const glm::vec2& value) const {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::SetVec3(const char* name, const glm::vec3& value) const {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::SetVec4(const char* name, const glm::vec4& value) const {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::SetMat4(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::SetIVec2(const char* name, const glm::ivec2& value) const {
    glUniform2i(Location(name), value.x, value.y);
}
// Reads values[0] even when count is 0, so values must point to at least one element.
void GlProgram::SetVec4Array(const char* name, const glm::vec4* values, int count) const {
    glUniform4fv(Location(name), count, glm::value_ptr(values[0]));
}

}  // namespace engine
