#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Dog;

// The bait of the ham booster. Only the claim that the dogs make; the
// countdown and the eating time arrive with the dog's own behaviour.
class Ham : public engine::Component {
    ENGINE_COMPONENT(Ham)
  public:
    static constexpr float EATING_SECONDS = 10.0f;
    static constexpr float WAITING_SECONDS = 10.0f;

    engine::Ref<Dog> dog;
    float eatingTimer = EATING_SECONDS;
    float waitingTimer = WAITING_SECONDS;

    // Claims the ham for the dog; false when another dog has it already.
    bool StartBeeingEaten(Dog* eater);
};
