/*
 * Runs the base set-up, then restarts the current animation at a random phase; without an animator
 * or a named state nothing restarts.
 */
#include "game/characters/Sheep.h"

#include "engine/core/Random.h"

void Sheep::SetUpAnimal() {
    Milkable::SetUpAnimal();
    RandomizeAnimationPhase(animator.Get());
}

void Sheep::RandomizeAnimationPhase(engine::Animator* animator) {
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.name.empty()) return;
    animator->Play(state.name, engine::Random::Value());
}
