/*
 * Reads a ground height from the active terrain, lifted by the terrain object's own y position.
 */
#include "game/characters/TerrainUtils.h"

#include "engine/physics/TerrainCollider.h"

float TerrainUtils::GetTerrainHeight(const glm::vec3& position) {
    const engine::TerrainCollider* terrain = engine::TerrainCollider::GetActive();
    if (!terrain) return 0.0f;
    return terrain->SampleHeight(position) + terrain->GetTransform().GetPosition().y;
}
