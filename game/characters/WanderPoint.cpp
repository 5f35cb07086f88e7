/*
 * Draws random points inside the level's fence until one can be reached, moves it onto the path
 * graph, and tells when an agent's walk is over.
 */
#include "game/characters/WanderPoint.h"

#include <vector>

#include "engine/nav/NavMesh.h"
#include "game/characters/CustomAIPath.h"
#include "game/level/LevelManager.h"
#include "game/state/Utils.h"

std::optional<glm::vec3> WanderPoint::Draw(const glm::vec3& from) {
    LevelManager* manager = LevelManager::singleton.Get();
    // Fewer than three points span no polygon to draw in.
    if (!manager || manager->GetFencesPoints().size() < 3) return std::nullopt;
    const std::vector<glm::vec3>& fence = manager->GetFencesPoints();
    const std::vector<float>& limits = manager->GetFencesLimits();
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        const glm::vec3 point = Utils::GenerateRandomPointInPolygons(fence, limits);
        // The drawn point itself is tested and only a reachable one is moved onto the graph, so
        // the returned point can differ from the tested one.
        if (HasPath(from, point)) return NearestGraphPoint(point);
    }
    return std::nullopt;
}

bool WanderPoint::HasPath(const glm::vec3& from, const glm::vec3& to) {
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    return !mesh || mesh->IsPathPossible(from, to);
}

glm::vec3 WanderPoint::NearestGraphPoint(const glm::vec3& point) {
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    if (!mesh) return point;
    return mesh->SamplePosition(point).value_or(point);
}

bool WanderPoint::HasArrived(const CustomAIPath& agent) {
    return agent.GetReachedDestination() || agent.GetReachedEndOfPath();
}
