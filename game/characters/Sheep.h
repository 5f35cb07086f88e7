#pragma once

#include "engine/anim/Animator.h"
#include "game/level/Milkable.h"

// The sheep: the base animal, its animation started at a random phase so a
// herd does not move in step.
class Sheep : public Milkable {
    ENGINE_COMPONENT(Sheep)
  public:
    engine::Ref<engine::Animator> animator;

    void SetUpAnimal() override;

    // Restarts the animator's current state at a random point of its cycle.
    static void RandomizeAnimationPhase(engine::Animator* animator);
};
