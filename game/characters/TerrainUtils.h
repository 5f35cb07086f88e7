#pragma once

#include <glm/glm.hpp>

// The ground height under a point.
class TerrainUtils {
  public:
    TerrainUtils() = delete;

    // The active terrain's height at the point's x and z plus the terrain
    // object's world y; 0 when the scene has no terrain.
    static float GetTerrainHeight(const glm::vec3& position);
};
