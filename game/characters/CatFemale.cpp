/*
 * Forwards start and frame updates to wander, which stays unstarted at speed zero.
 */
#include "game/characters/CatFemale.h"

void CatFemale::Start() {
    if (speed != 0.0f) wander.StartRandomizingMovement(*this);
}

void CatFemale::Update() {
    wander.UpdateEachFrame();
}
