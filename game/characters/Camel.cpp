/*
 * Runs the WanderCycle after the Milkable step, at set-up and each frame.
 */
#include "game/characters/Camel.h"

void Camel::SetUpAnimal() {
    Milkable::SetUpAnimal();
    wander.StartRandomizingMovement(*this);
}

void Camel::UpdateEachFrame() {
    Milkable::UpdateEachFrame();
    wander.UpdateEachFrame();
}
