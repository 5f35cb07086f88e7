/*
 * Eases a rotation towards a target, keeps transform and agent on the same result, and reports
 * whether it was close enough beforehand.
 */
#include "game/characters/TargetTurn.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "game/characters/CustomAIPath.h"

bool TargetTurn::RotateToTarget(engine::Transform& transform, CustomAIPath* agent,
                                const glm::vec3& target, float rate, float deltaTime) {
    const glm::vec3 toTarget = target - transform.GetPosition();
    // A target on the spot has no direction to normalize, so it counts as done.
    if (glm::dot(toTarget, toTarget) < 1e-8f) return true;
    const glm::vec3 direction = glm::normalize(toTarget);
    // Straight up or down has no yaw to face; any up that is not parallel will do.
    const glm::vec3 up =
        std::abs(direction.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::quat look = glm::quatLookAtLH(direction, up);
    const glm::quat current = transform.GetRotation();
    // q and -q are the same rotation, hence the absolute value; the cap keeps a rounding excess
    // out of acos.
    const float cosine = std::min(1.0f, std::abs(glm::dot(look, current)));
    const bool done = glm::degrees(2.0f * std::acos(cosine)) <= DONE_DEGREES;
    const glm::quat turned =
        glm::normalize(glm::slerp(current, look, std::clamp(deltaTime * rate, 0.0f, 1.0f)));
    transform.SetRotation(turned);
    if (agent) agent->SetSimulatedRotation(turned);
    return done;
}
