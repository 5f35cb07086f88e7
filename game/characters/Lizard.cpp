/*
 * Leaves the walking to the wander member and adds a timed bite on top of it. A cat entering the
 * trigger starts the bite and is then told of it. The bite runs a turning routine and a delayed
 * call, and that call ends the turn and begins a new walk and wander cycle.
 */
#include "game/characters/Lizard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/Cat.h"
#include "game/characters/TargetTurn.h"
#include "game/state/PurloCatConstants.h"

void Lizard::Start() {
    StartRandomizingMovement();
}

void Lizard::Update() {
    wander.UpdateEachFrame();
}

void Lizard::StartRandomizingMovement() {
    // Keeping the handle lets StopCoroutines end this cycle before a bite's end starts another.
    coroutinesThatCanBeStopped.push_back(wander.StartRandomizingMovement(*this));
}

void Lizard::ChangeMovePosition() {
    wander.ChangeMovePosition(GetTransform().GetPosition());
}

void Lizard::StartMoving() {
    wander.StartMoving();
}

void Lizard::StartCoroutineThatCanBeStopped(engine::Routine routine) {
    coroutinesThatCanBeStopped.push_back(StartCoroutine(std::move(routine)));
}

void Lizard::StopCoroutines() {
    for (const engine::RoutineHandle& handle : coroutinesThatCanBeStopped) StopCoroutine(handle);
}

void Lizard::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag(PurloCatConstants::CAT_TAG)) return;
    // The tagged collider may belong to a child object, so the Cat is sought up the hierarchy and
    // its own position is used for the bite.
    Cat* cat = object.GetComponentInParent<Cat>();
    if (!cat) return;
    Bite(cat->GetTransform().GetPosition());
    cat->OnLizardCollide();
}

void Lizard::Bite(glm::vec3 catPosition) {
    // Movement is not switched off, so the agent can approach the spot while the turn runs.
    if (CustomAIPath* agent = wander.aiPath.Get()) agent->SetDestination(catPosition);
    SetBiting(true);
    StartCoroutineThatCanBeStopped(RotateFullyToTarget(catPosition));
    Invoke<Lizard>(&Lizard::StopEverythingAndStartMoving, BITE_SECONDS);
}

void Lizard::StopEverythingAndStartMoving() {
    // Comes first so that neither the old cycle nor an unfinished turn can act on the new target.
    StopCoroutines();
    SetBiting(false);
    ChangeMovePosition();
    StartMoving();
    StartRandomizingMovement();
}

// Tests before it waits, so a lizard already facing the spot needs no extra frame.
engine::Routine Lizard::RotateFullyToTarget(glm::vec3 target) {
    while (!RotateToTarget(target)) co_await engine::NextFrame();
}

bool Lizard::RotateToTarget(glm::vec3 target) {
    return TargetTurn::RotateToTarget(GetTransform(), wander.aiPath.Get(), target,
                                      static_cast<float>(attackRotationSpeed),
                                      engine::Time::deltaTime);
}

void Lizard::SetBiting(bool value) {
    // Set even without an animator, so IsBiting holds either way.
    biting = value;
    if (engine::Animator* bools = wander.animator.Get()) bools->SetBool(ANIMATOR_BITE_PARAM, value);
}
