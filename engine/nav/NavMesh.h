#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A walkable surface built with Recast from a NavMeshSource and queried with
// Detour. Plain data, no components; the level that owns the ground builds one
// at load and makes it current for the agents. Main thread only: queries
// share one Detour query object.
class NavMesh {
  public:
    // The mesh, or nullptr with the reason logged (and stored in error when
    // given) when the source has nothing walkable or Recast fails.
    static std::shared_ptr<NavMesh> Build(const NavMeshSource& source,
                                          const NavMeshSettings& settings = {},
                                          std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The scene-wide mesh agents use; nullptr when none is set.
    static NavMesh* Current();
    static void SetCurrent(std::shared_ptr<NavMesh> mesh);

    // --- queries -------------------------------------------------------------
    // The nearest point on the mesh, if one lies within maxDistance.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point,
                                            float maxDistance = INFINITY) const;
    // Corners from the mesh point nearest start to the mesh point nearest
    // end; empty when the mesh is empty.
    NavPath FindPath(const glm::vec3& start, const glm::vec3& end) const;
    // Whether the mesh points nearest a and b are connected.
    bool IsPathPossible(const glm::vec3& a, const glm::vec3& b) const;
    // Walks the mesh surface from start towards end; the point where the
    // mesh's border stops it, or nothing when the way is clear.
    std::optional<glm::vec3> Raycast(const glm::vec3& start, const glm::vec3& end) const;
    // The ground's height at x, z: the source's sampler when it has one,
    // else the mesh's surface at its nearest point.
    float GetGroundHeight(float x, float z) const;

    // --- facts about the build -------------------------------------------------
    const NavMeshSettings& GetSettings() const { return settings; }
    int GetPolygonCount() const { return static_cast<int>(regionOfPolygon.size()); }
    int GetRegionCount() const { return regionCount; }
    double GetBuildSeconds() const { return buildSeconds; }

  private:
    struct Nearest {
        unsigned int polygon = 0;  // Detour reference; 0 when none
        glm::vec3 point{0.0f};
    };

    NavMesh() = default;
    void ComputeRegions();
    Nearest FindNearest(const glm::vec3& point) const;
    int RegionOf(unsigned int polygon) const;

    NavMeshSettings settings;
    NavMeshSource::HeightSampler height;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<dtQueryFilter> filter;
    std::vector<int> regionOfPolygon;  // by polygon index in the single tile
    int regionCount = 0;
    double buildSeconds = 0.0;
};

}  // namespace engine
