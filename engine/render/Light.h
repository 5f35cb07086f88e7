#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A light for the desktop renderer. Directional lights shine along their
// object's forward; a level uses one sun.
class Light : public Component {
    ENGINE_COMPONENT(Light)
  public:
    enum class Type { Directional };

    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    glm::vec4 GetColor() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    float GetIntensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    bool GetShadows() const { return shadows; }
    void SetShadows(bool value) { shadows = value; }

  private:
    Type type = Type::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
};

}  // namespace engine
