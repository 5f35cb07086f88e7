/*
 * Places a shared height field in the world by its object's position alone. Queries subtract that
 * position to reach field coordinates, and ComputeWorldShape passes the same field and offset to
 * the collision code, so both see one surface. The constructor and both setters keep the field
 * non-null, which lets the queries use it unchecked.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

TerrainCollider::TerrainCollider() : field(std::make_shared<HeightField>()) {}

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> value) {
    field = value ? std::move(value) : std::make_shared<HeightField>();
    ShapeChanged();
}

void TerrainCollider::SetHeightField(HeightField value) {
    field = std::make_shared<HeightField>(std::move(value));
    ShapeChanged();
}

// With the terrain at y 10 and a field height of 3 this gives 3, while GetWorldHeight gives 13.
float TerrainCollider::SampleHeight(const glm::vec3& worldPosition) const {
    const glm::vec3 offset = GetTransform().GetPosition();
    return field->GetHeight(worldPosition.x - offset.x, worldPosition.z - offset.z);
}

float TerrainCollider::GetWorldHeight(float x, float z) const {
    const glm::vec3 offset = GetTransform().GetPosition();
    return offset.y + field->GetHeight(x - offset.x, z - offset.z);
}

glm::vec3 TerrainCollider::GetNormal(float x, float z) const {
    const glm::vec3 offset = GetTransform().GetPosition();
    return field->GetNormal(x - offset.x, z - offset.z);
}

bool TerrainCollider::Covers(float x, float z) const {
    const glm::vec3 offset = GetTransform().GetPosition();
    return field->Contains(x - offset.x, z - offset.z);
}

TerrainCollider* TerrainCollider::GetActive() {
    return detail::PhysicsWorld::ActiveTerrain();
}

detail::WorldShape TerrainCollider::ComputeWorldShape() const {
    detail::WorldShape shape;
    shape.kind = detail::WorldShape::Kind::Terrain;
    // A borrowed pointer: the shape is usable only while some owner keeps this field alive.
    shape.field = field.get();
    shape.offset = GetTransform().GetPosition();
    return shape;
}

}  // namespace engine
