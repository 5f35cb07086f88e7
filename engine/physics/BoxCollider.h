#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of the given full size around a point of its object. It turns with
// the object's yaw only: pitch and roll do not tip it, which is all a world
// of upright walls and props needs.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
  public:
    glm::vec3 GetCenter() const { return center; }
    void SetCenter(const glm::vec3& value) {
        center = value;
        ShapeChanged();
    }
    glm::vec3 GetSize() const { return size; }
    void SetSize(const glm::vec3& value) {
        size = value;
        ShapeChanged();
    }

  protected:
    detail::WorldShape ComputeWorldShape() const override;

  private:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace engine
