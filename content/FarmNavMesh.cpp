/*
 * Builds a level's navmesh, or hands back the last one when the ground is the same. The terrain
 * and the navmesh source are flattened into a byte string, which is compared with the key of the
 * mesh held in the function's static variables. One mesh is held at a time, so two grounds loaded
 * in turn are built each time.
 */
#include "content/FarmNavMesh.h"

#include <utility>

#include "engine/nav/NavMeshSource.h"

namespace content {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
    // Copies raw memory, so it suits plain values without pointers or padding.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything the navmesh is built from, as bytes: equal keys, equal meshes.
std::string GroundKey(const LevelLayout::Terrain& terrain, const engine::NavMeshSource& source) {
    std::string key;
    AppendBytes(key, terrain.origin);
    AppendBytes(key, terrain.size);
    AppendBytes(key, terrain.resolution);
    for (const LevelLayout::Hill& hill : terrain.hills) {
        AppendBytes(key, hill.x);
        AppendBytes(key, hill.z);
        AppendBytes(key, hill.radius);
        AppendBytes(key, hill.height);
    }
    // Each count follows its elements, so read from the end the key splits in one way and lists of
    // different lengths cannot be confused.
    AppendBytes(key, terrain.hills.size());
    AppendBytes(key, source.min);
    AppendBytes(key, source.max);
    AppendBytes(key, source.sampleCellSize);
    for (const glm::vec2& point : source.boundary) AppendBytes(key, point);
    AppendBytes(key, source.boundary.size());
    for (const engine::NavBoxObstacle& box : source.boxes) {
        AppendBytes(key, box.center);
        AppendBytes(key, box.size);
        AppendBytes(key, box.yaw);
    }
    AppendBytes(key, source.boxes.size());
    for (const engine::NavCylinderObstacle& cylinder : source.cylinders) {
        AppendBytes(key, cylinder.base);
        AppendBytes(key, cylinder.radius);
        AppendBytes(key, cylinder.height);
    }
    AppendBytes(key, source.cylinders.size());
    return key;
}

}  // namespace

std::shared_ptr<engine::NavMesh> BuildFarmNavMesh(const LevelLayout& layout, std::string* error) {
    static std::string lastKey;
    static std::shared_ptr<engine::NavMesh> lastMesh;
    const engine::NavMeshSource source = layout.GetNavMeshSource();
    std::string key = GroundKey(layout.terrain, source);
    // A failed build leaves lastMesh null, so the next call tries again and reports its error
    // afresh.
    if (lastMesh && key == lastKey) return lastMesh;
    auto mesh = engine::NavMesh::Build(source, {}, error);
    lastKey = std::move(key);
    lastMesh = mesh;
    return mesh;
}

}  // namespace content
