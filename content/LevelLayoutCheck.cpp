/*
 * Decides whether a loaded farm can be played, running the cheap fence polygon tests first and
 * building the navmesh only once they have passed. The spots of the layout are gathered into one
 * labelled list, which both the fence pass and the navmesh pass walk. The first failure ends the
 * check with null and a reason; success hands back the very mesh that was tested.
 */
#include "content/LevelLayoutCheck.h"

#include <cstdio>
#include <vector>

#include "content/FarmNavMesh.h"
#include "engine/nav/NavMesh.h"
#include "game/state/Utils.h"

namespace content {

namespace {

// How far the mesh may lie from a spot that stands on it: the mesh keeps the
// agent's radius from fences and props, and follows the ground only roughly.
constexpr float ON_MESH_DISTANCE = 0.6f;
// The cat's free-spot search steps away from the start spot; the fence must leave it room.
constexpr float START_ROOM = 2.0f;

// The label carries the layout's list name and index, such as "dogs[2]", so a refusal points at
// the entry to edit.
struct Spot {
    std::string what;
    glm::vec3 position;
};

std::string Where(const Spot& spot) {
    // snprintf cuts the text at 63 characters, so a huge coordinate shortens the message instead
    // of overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof text, " at %.2f, %.2f", spot.position.x, spot.position.z);
    return spot.what + text;
}

// The order here decides which bad spot is reported first, since the caller stops at the first
// failure.
std::vector<Spot> SpotsOf(const LevelLayout& layout) {
    std::vector<Spot> spots;
    for (std::size_t i = 0; i < layout.animals.size(); ++i)
        spots.push_back({"animals[" + std::to_string(i) + "]", layout.animals[i].position});
    for (std::size_t i = 0; i < layout.dogs.size(); ++i)
        spots.push_back({"dogs[" + std::to_string(i) + "]", layout.dogs[i].position});
    for (std::size_t i = 0; i < layout.lizards.size(); ++i)
        spots.push_back({"lizards[" + std::to_string(i) + "]", layout.lizards[i].position});
    for (std::size_t i = 0; i < layout.femaleCats.size(); ++i)
        spots.push_back({"femaleCats[" + std::to_string(i) + "]", layout.femaleCats[i].position});
    if (layout.tractor) {
        for (std::size_t i = 0; i < layout.tractor->waypoints.size(); ++i)
            spots.push_back(
                {"tractor.waypoints[" + std::to_string(i) + "]", layout.tractor->waypoints[i]});
    }
    return spots;
}

// Layout positions have y = 0. On a 2 m hill such a point would lie 2 m below the ground the mesh
// follows, so it is lifted before the mesh is queried.
glm::vec3 OnGround(const LevelLayout& layout, const glm::vec3& point) {
    return {point.x, layout.terrain.GetTerrainHeight(point.x, point.z), point.z};
}

std::shared_ptr<engine::NavMesh> Refuse(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::NavMesh> CheckLevelPlayable(const LevelLayout& layout,
                                                    const glm::vec3& start, std::string* error) {
    const std::vector<glm::vec3> fence = layout.GetFencesPoints();
    if (!Utils::IsPointInsidePoligon(start, fence))
        return Refuse(error, "the start spot is outside the fence");
    // A start at 0, 0 also tests 2, 0 and 0, 2 and their opposites; diagonals are not tested.
    for (const glm::vec3 step :
         {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)}) {
        if (!Utils::IsPointInsidePoligon(start + step * START_ROOM, fence))
            return Refuse(error, "the fence leaves no room around the start spot");
    }
    const std::vector<Spot> spots = SpotsOf(layout);
    for (const Spot& spot : spots) {
        if (!Utils::IsPointInsidePoligon(spot.position, fence))
            return Refuse(error, Where(spot) + " is outside the fence");
    }
    // Gates get the fence test alone, on their pivot; they are not in spots, so the navmesh pass
    // does not visit them.
    for (std::size_t i = 0; i < layout.gates.size(); ++i) {
        if (!Utils::IsPointInsidePoligon(layout.gates[i].position, fence))
            return Refuse(error, "gates[" + std::to_string(i) + "] is outside the fence");
    }

    std::string reason;
    std::shared_ptr<engine::NavMesh> mesh = BuildFarmNavMesh(layout, &reason);
    if (!mesh) return Refuse(error, "no navmesh for the farm: " + reason);
    const glm::vec3 ground = OnGround(layout, start);
    // The start comes first because every path query below begins from it.
    if (!mesh->SamplePosition(ground, ON_MESH_DISTANCE))
        return Refuse(error, "the start spot is off the navmesh");
    for (const Spot& spot : spots) {
        const glm::vec3 at = OnGround(layout, spot.position);
        if (!mesh->SamplePosition(at, ON_MESH_DISTANCE))
            return Refuse(error, Where(spot) + " is off the navmesh");
        if (!mesh->IsPathPossible(ground, at))
            return Refuse(error, Where(spot) + " cannot be reached from the start spot");
    }
    return mesh;
}

}  // namespace content
