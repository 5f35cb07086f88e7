/*
 * Repeats a wait, a new target and the start of a walk in a coroutine, while UpdateEachFrame
 * watches for the arrival through the shared moving flag. An owner starts the cycle once and calls
 * UpdateEachFrame every frame; without that call the walk bool stays on.
 */
#include "game/characters/WanderCycle.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/WanderPoint.h"

engine::RoutineHandle WanderCycle::StartRandomizingMovement(engine::Component& host) {
    const float delay = MIN_DELAY + DELAY_SPREAD * engine::Random::Value();
    return host.StartCoroutine(Step(&host, delay, ++generation));
}

engine::Routine WanderCycle::Step(engine::Component* host, float delay, unsigned cycle) {
    // The host owns this cycle and every routine it runs: both end together.
    while (true) {
        co_await engine::WaitForSeconds(delay);
        // Tested after the wait, since a later start or a stop raises generation while this
        // routine sleeps; a stale one ends here without touching the target.
        if (cycle != generation) co_return;
        ChangeMovePosition(host->GetTransform().GetPosition());
        StartMoving();
        delay = MIN_DELAY + DELAY_SPREAD * engine::Random::Value();
    }
}

void WanderCycle::ChangeMovePosition(const glm::vec3& from) {
    movePosition = WanderPoint::Draw(from).value_or(from);
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(movePosition);
}

void WanderCycle::StartMoving() {
    if (CustomAIPath* agent = aiPath.Get()) {
        agent->SetDestination(movePosition);
        agent->SetCanMove(true);
        agent->SetMaxSpeed(moveSpeed);
    }
    moving = true;
    StartAnimatorWalking();
}

void WanderCycle::StartAnimatorWalking() {
    if (engine::Animator* bools = animator.Get()) bools->SetBool(walkParam, true);
}

void WanderCycle::StartAnimationIdling() {
    if (engine::Animator* bools = animator.Get()) bools->SetBool(walkParam, false);
}

void WanderCycle::UpdateEachFrame() {
    if (!moving) return;
    const CustomAIPath* agent = aiPath.Get();
    // Without an agent there is no arrival to wait for, so the walk ends at the next call.
    if (agent && !WanderPoint::HasArrived(*agent)) return;
    moving = false;
    StartAnimationIdling();
}
