#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Highlights the meshes of its object and its children with a coloured rim
// (the selected animal). On while the component is enabled.
class Outline : public Component {
    ENGINE_COMPONENT(Outline)
  public:
    glm::vec4 GetColor() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    // In screen pixels, so the rim looks the same at any distance.
    float GetWidth() const { return width; }
    void SetWidth(float value) { width = value; }

  private:
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float width = 4.0f;
};

}  // namespace engine
