#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a point of its object; the radius grows with the largest
// scale axis.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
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

  protected:
    detail::WorldShape ComputeWorldShape() const override;

  private:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace engine
