#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CustomAIPath.h"

namespace engine {
class Component;
}

// The roaming shared by the camel, the black sheep, the female cat and the
// lizard: every 3 to 7 s a new reachable graph point, walked to at a steady
// speed with the "walk" bool on until the agent arrives. A new step does not
// wait for the walk to end, and the cycle never stops on its own.
//
// Exactly one cycle runs per character: starting one supersedes any earlier
// one, which ends at its next step instead of doubling the pace.
class WanderCycle {
  public:
    static constexpr float MIN_DELAY = 3.0f;
    static constexpr float DELAY_SPREAD = 4.0f;

    explicit WanderCycle(float speed = 1.0f) : moveSpeed(speed) {}

    // The next step after 3 + 4 x random seconds, run on host (the owner of
    // this cycle). The handle lets an owner stop it with its other routines.
    engine::RoutineHandle StartRandomizingMovement(engine::Component& host);
    // Ends the running cycle at its next step.
    void StopRandomizingMovement() { ++generation; }
    // A new target drawn from `from` (the character's position) and handed
    // to the agent; when no reachable point was drawn, the target is where
    // the character stands, and the next step draws again.
    void ChangeMovePosition(const glm::vec3& from);
    void StartMoving();
    void StartAnimatorWalking();
    void StartAnimationIdling();
    // Every frame: at the end of a walk the "walk" bool goes off (the agent's
    // movement stays on).
    void UpdateEachFrame();

    float moveSpeed;
    std::string walkParam = "walk";
    glm::vec3 movePosition{0.0f};
    bool moving = false;
    engine::Ref<CustomAIPath> aiPath;
    engine::Ref<engine::Animator> animator;

  private:
    engine::Routine Step(engine::Component* host, float delay, unsigned cycle);

    unsigned generation = 0;
};
