// What disturbs a cat: the shock's lightning, the throw's flight, and the
// timed effects on its speed and steering (lizard, cow gas, female cat,
// pepper). Part of Cat; split from Cat.cpp to keep each file on one subject.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Cat.h"
#include "game/characters/CustomAIPath.h"

namespace {
// Returns the target itself once it is within reach, so a step lands exactly on it and cannot
// overshoot. At speed 9 and a 0.02 s frame the reach is 0.18: from 1 unit away the point advances
// 0.18, from 0.1 away it arrives.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}
}  // namespace

// --- shock and throw
// -------------------------------------------------------------------------------

engine::Routine Cat::HideLightning() {
    // The wait outlasts the shock itself: for this one second steppingBack keeps ShouldNotMove
    // true.
    co_await engine::WaitForSeconds(LIGHTNING_SECONDS);
    if (engine::GameObject* effect = lighning.Get()) effect->SetActive(false);
    // Cleared whether or not there was an effect object to hide, otherwise a cat without one would
    // stay barred from moving.
    steppingBack = false;
}

// Has no end of its own: after reaching the target it holds the cat there, still spinning, until
// StopFlying cancels it through its handle.
engine::Routine Cat::Fly(glm::vec3 target) {
    float spin = 0.0f;
    co_await engine::NextFrame();
    while (true) {
        engine::Transform& transform = GetTransform();
        const float deltaTime = engine::Time::deltaTime;
        transform.SetPosition(MoveTowards(transform.GetPosition(), target, flySpeed * deltaTime));
        // The angle accumulates across frames and the rotation is rebuilt from it, so whatever
        // rotation the cat had before the throw is replaced. A 0.02 s frame adds 500 * 0.02 = 10.
        spin += deltaTime * static_cast<float>(catFlyRotationSpeed);
        transform.SetRotation(engine::EulerToQuaternion(glm::vec3(spin, 0.0f, 0.0f)));
        co_await engine::NextFrame();
    }
}

engine::Routine Cat::StopFlying(engine::RoutineHandle flight, float stopDelay) {
    co_await engine::WaitForSeconds(stopDelay);
    // The flight is cancelled before the flag drops, so no more flight steps move the cat once
    // ShouldNotMove stops counting it as flying.
    StopCoroutine(flight);
    flying = false;
}

// --- markers
// ---------------------------------------------------------------------------------------

engine::GameObject* Cat::CloneMarker(const engine::GameObject* markerTemplate) const {
    engine::GameObject* holder = head.Get();
    // Without a template or a head there is no marker, and callers store the null as "none shown".
    if (!markerTemplate || !holder) return nullptr;
    const glm::vec3 position =
        holder->GetTransform().GetPosition() + glm::vec3(0.0f, MARKER_HEIGHT, 0.0f);
    // Parented to the head, so the marker follows the cat; the position is computed in world
    // space, 0.2 above the head.
    engine::GameObject* marker = engine::Instantiate(
        *markerTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &holder->GetTransform());
    // Makes the copy visible whatever the template's own active state is.
    marker->SetActive(true);
    return marker;
}

void Cat::ShowDizziness() {
    // Lizard and gas share this one marker, so a second effect adds no second copy.
    if (dizzinessObject) return;
    dizzinessObject = CloneMarker(dizzinessTemplate.Get());
}

void Cat::CloseDizziness() {
    if (engine::GameObject* marker = dizzinessObject.Get()) engine::Destroy(marker);
    // Emptied at once, so that the next ShowDizziness gets past its guard.
    dizzinessObject = nullptr;
}

// --- lizard
// ----------------------------------------------------------------------------------------

void Cat::OnLizardCollide() {
    // A further touch during the dizziness neither restarts nor extends the ten seconds.
    if (lizardDizziness) return;
    lizardDizziness = true;
    ShowDizziness();
    SetMoveSpeed(LIZARD_MOVE_SPEED);
    StartCoroutine(StopLizardDizziness(LIZARD_DIZZINESS_SECONDS));
}

engine::Routine Cat::StopLizardDizziness(float delay) {
    if (!lizardDizziness) co_return;
    co_await engine::WaitForSeconds(delay);
    // Picks the overload without a delay, which does the restoring; this one only adds the wait.
    StopLizardDizziness();
}

void Cat::StopLizardDizziness() {
    SetMoveSpeed(defaultMoveSpeed);
    lizardDizziness = false;
    CloseDizziness();
}

// --- cow gas
// ---------------------------------------------------------------------------------------

void Cat::OnCowGasCollide() {
    if (cowGasDizziness) return;
    ShowDizziness();
    cowGasDizziness = true;
    // Repeats the standing order after the flag is set, because the gas affects how an ordered
    // position is steered.
    SetMovePositionAndStartMoving(movePosition);
    // An agent at the default 4.5 drops to 2.25, the value IsSpeedAtHalf looks for before the
    // speed is doubled again.
    SetAgentSpeed(GetAgentSpeed() * 0.5f);
    StartCoroutine(StopCowGasDizziness(COW_GAS_DIZZINESS_SECONDS));
}

engine::Routine Cat::StopCowGasDizziness(float delay) {
    if (!cowGasDizziness) co_return;
    co_await engine::WaitForSeconds(delay);
    StopCowGasDizziness();
}

void Cat::StopCowGasDizziness() {
    cowGasDizziness = false;
    CloseDizziness();
    // Doubles only a speed still recognised as halved; one that was set anew in the meantime, such
    // as pepper's 9, is left alone.
    if (IsSpeedAtHalf()) SetAgentSpeed(GetAgentSpeed() * 2.0f);
    // Sends the agent to the position as it was ordered, replacing any mirrored destination.
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(movePosition);
}

// --- female cat
// ------------------------------------------------------------------------------------

void Cat::FallInLove(glm::vec3 femaleCatPosition) {
    // The marker doubles as the "in love" state, so a second call does not halve the speed again.
    if (inLoveObject) return;
    // Milking is left to notice the missing animal at its next step.
    UnselectMilkable();
    inLoveObject = CloneMarker(inLoveTemplate.Get());
    SetAgentSpeed(GetAgentSpeed() * 0.5f);
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(femaleCatPosition);
}

void Cat::StopFallingInLove() {
    engine::GameObject* marker = inLoveObject.Get();
    // Nothing to undo without a marker, which also keeps a repeated call from doubling the speed
    // twice.
    if (!marker) return;
    engine::Destroy(marker);
    inLoveObject = nullptr;
    if (IsSpeedAtHalf()) SetAgentSpeed(GetAgentSpeed() * 2.0f);
}

// --- pepper
// ----------------------------------------------------------------------------------------

void Cat::SelectPepper() {
    // Has to come first: ending the lizard's effect sets the default speed and would overwrite the
    // pepper's.
    StopLizardDizziness();
    SetMoveSpeed(static_cast<float>(PEPPER_MOVE_SPEED));
}

void Cat::StopPepper() {
    // While the lizard's dizziness lasts it owns the speed, and its own end restores the default.
    if (lizardDizziness) return;
    SetMoveSpeed(defaultMoveSpeed);
}

bool Cat::IsSpeedAtHalf() const {
    const float speed = GetAgentSpeed();
    return speed == defaultMoveSpeed * 0.5f || speed == static_cast<float>(PEPPER_MOVE_SPEED / 2);
}
