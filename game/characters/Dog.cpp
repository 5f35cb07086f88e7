#include "game/characters/Dog.h"

bool Dog::IsMovingToHam(const engine::GameObject* ham) const {
    return movingToHam && ham && hamGameObject.Get() == ham;
}

void Dog::StartMovingToHam(engine::GameObject* ham) {
    if (!ham) return;
    hamGameObject = ham;
    prevHamPosition = ham->GetTransform().GetPosition();
    movePosition = prevHamPosition;
    movingToHam = true;
    moving = false;
}

void Dog::StopMovingToHam(const engine::GameObject* ham) {
    if (!IsMovingToHam(ham)) return;
    movingToHam = false;
    hamGameObject = nullptr;
}

void Dog::StartBiting(const glm::vec3& /*catPosition*/) {
    moving = false;
}

void Dog::StartAttackingCat(const glm::vec3& catPosition) {
    if (!attackMood || IsEatingOrMovingToHam()) return;
    movePosition = catPosition;
    moving = true;
}

void Dog::StopAttacking() {
    moving = false;
}
