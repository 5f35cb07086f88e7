#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}
class CustomAIPath;

// The turn of a biting dog or lizard towards the cat it bit.
class TargetTurn {
  public:
    // A turn is done once it is within this many degrees of the target.
    static constexpr float DONE_DEGREES = 10.0f;

    // One frame of the turn: slerps the rotation towards the look rotation
    // at the target by deltaTime x rate, and hands the result to the agent.
    // True when the rotation was already within DONE_DEGREES before it.
    static bool RotateToTarget(engine::Transform& transform, CustomAIPath* agent,
                               const glm::vec3& target, float rate, float deltaTime);
};
