#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule (along world Y whatever the object's rotation): height
// is the full length from bottom to top, at least twice the radius. The
// radius follows the larger horizontal scale, the height the vertical one.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
  public:
    glm::vec3 GetCenter() const { return center; }
    void SetCenter(const glm::vec3& value) {
        center = value;
        ShapeChanged();
    }
    float GetRadius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    float GetHeight() const { return height; }
    void SetHeight(float value) {
        height = value;
        ShapeChanged();
    }

  protected:
    detail::WorldShape ComputeWorldShape() const override;

  private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace engine
