#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightField.h"

namespace engine {

// The ground: a height field placed at its object's position (rotation and
// scale are not applied). Solid to any depth below the surface, so a body
// that ends up under the ground is lifted back onto it. Copies share the
// field.
class TerrainCollider : public Collider {
    ENGINE_COMPONENT(TerrainCollider)
  public:
    TerrainCollider();

    const HeightField& GetHeightField() const { return *field; }
    std::shared_ptr<const HeightField> GetSharedHeightField() const { return field; }
    // nullptr restores a flat unit field.
    void SetHeightField(std::shared_ptr<const HeightField> value);
    void SetHeightField(HeightField value);

    // The surface's height at a world point's x, z, measured from the
    // terrain object's y (as a phone engine's terrain samples it).
    float SampleHeight(const glm::vec3& worldPosition) const;
    // The surface's world y at x, z.
    float GetWorldHeight(float x, float z) const;
    glm::vec3 GetNormal(float x, float z) const;
    // Whether x, z lies over the field.
    bool Covers(float x, float z) const;

    // The first terrain collider on an active object of the loaded scenes
    // that is switched on; nullptr when there is none.
    static TerrainCollider* GetActive();

  protected:
    detail::WorldShape ComputeWorldShape() const override;

  private:
    std::shared_ptr<const HeightField> field;
};

}  // namespace engine
