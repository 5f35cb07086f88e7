/*
 * Adds a WanderCycle to the Sheep behaviour, which runs first at set-up and on each frame. An
 * accepted milking stops the cycle and freezes the body; a cat leaving the trigger undoes both
 * through Unfreeze.
 */
#include "game/characters/BlackSheep.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/state/PurloCatConstants.h"

void BlackSheep::SetUpAnimal() {
    Sheep::SetUpAnimal();
    wander.StartRandomizingMovement(*this);
}

void BlackSheep::UpdateEachFrame() {
    Sheep::UpdateEachFrame();
    wander.UpdateEachFrame();
}

bool BlackSheep::StartMilking(Cat* cat) {
    const bool accepted = Sheep::StartMilking(cat);
    // A refused milking must leave the sheep walking, so nothing is stopped before this test.
    if (!accepted) return false;
    // The refills are invocations, not routines: they go on.
    StopAllCoroutines();
    wander.StopRandomizingMovement();
    wander.moving = false;
    if (CustomAIPath* agent = wander.aiPath.Get()) agent->SetCanMove(false);
    if (engine::Rigidbody* body = rb.Get())
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    wander.StartAnimationIdling();
    frozen = true;
    return true;
}

void BlackSheep::OnTriggerExit(engine::Collider& other) {
    // Only the tag is compared, so the exit of any cat frees the sheep.
    if (other.GetGameObject().CompareTag(PurloCatConstants::CAT_TAG)) Unfreeze();
}

void BlackSheep::Unfreeze() {
    if (engine::Rigidbody* body = rb.Get())
        body->SetConstraints(engine::RigidbodyConstraints::None);
    frozen = false;
    // One cycle, however often cats bump into the sheep.
    wander.StartRandomizingMovement(*this);
}
