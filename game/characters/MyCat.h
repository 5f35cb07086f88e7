#pragma once

#include "engine/core/Ref.h"
#include "game/characters/Cat.h"

// The cat the player steers. Each milking step credits the level, flies a
// bottle to the counter, vibrates and plays the drink sound; shocks and
// throws vibrate; a lost life puts the cat back on the level's start spot.
class MyCat : public Cat {
    ENGINE_COMPONENT(MyCat)
  public:
    // The live player's cat; a cat of an unloaded scene reads as none, so
    // the next level's cat takes its place.
    static engine::Ref<MyCat> singleton;

    void StepBackAndSit() override;
    void StartFlying(glm::vec3 contactPosition, float stopDelay) override;
    engine::Routine Milk() override;
    engine::Routine LoseALife(float delay) override;
    // Run at creation: the first live cat registers, a later one removes
    // its own component.
    virtual void RegisterSingleton();

    void Awake() override;
};
