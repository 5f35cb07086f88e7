#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/Milkable.h"

// The cow: a bigger stock and higher thresholds than the other animals, and
// a gas cloud that puffs at regular intervals.
class Cow : public Milkable {
    ENGINE_COMPONENT(Cow)
  public:
    static inline const std::string GAS_TAG = "cowGas";
    static constexpr int START_BOTTLES = 5;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> gas;
    float gasRate = 1.0f;      // seconds between puffs
    float gasDuration = 1.0f;  // seconds a puff lasts

    void SetUpAnimal() override;
    int GetThunderThreshold() const override { return 25; }
    int GetRainThreshold() const override { return 20; }
    int GetCloudThreshold() const override { return 15; }
    int GetSunThreshhold() const override { return 10; }

    void PlayGas();
    void StopGas();
};
