/*
 * Stocks the cow and repeats its gas puffs, each of which schedules its own stop.
 */
#include "game/characters/Cow.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/characters/Sheep.h"

void Cow::SetUpAnimal() {
    // Set ahead of the base setup, which therefore runs with five bottles already in place.
    milkBottles = START_BOTTLES;
    Milkable::SetUpAnimal();
    Sheep::RandomizeAnimationPhase(animator.Get());
    // A rate of 0 would make the repeat meaningless; keep it positive.
    InvokeRepeating<Cow>(&Cow::PlayGas, 1.0f + engine::Random::Value(),
                         std::max(gasRate, MIN_REFILL_PERIOD));
}

void Cow::PlayGas() {
    if (engine::ParticleSystem* cloud = gas.Get()) cloud->Play();
    Invoke<Cow>(&Cow::StopGas, gasDuration);
}

void Cow::StopGas() {
    if (engine::ParticleSystem* cloud = gas.Get()) cloud->Stop();
}
