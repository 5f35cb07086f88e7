#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A named surface colour. Renderers share materials by pointer; a renderer
// that changes its own colours works on private copies (MeshRenderer).
class Material {
  public:
    Material() = default;
    Material(std::string materialName, const glm::vec4& materialColor)
        : name(std::move(materialName)), color(materialColor) {}

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    glm::vec4 GetColor() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }

  private:
    std::string name;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
