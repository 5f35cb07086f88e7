#pragma once

#include "engine/core/Component.h"

// The look of a celebration heart: it rises from below the screen with a
// slight sway, on scaled time, for as long as it lives.
class FloatingHeart : public engine::Component {
    ENGINE_COMPONENT(FloatingHeart)
  public:
    // Canvas units a second: a heart crosses a 1080-unit screen in its 3 s.
    float riseSpeed = 420.0f;
    // Sideways sway: its reach in canvas units and its swings a second.
    float swayWidth = 30.0f;
    float swayRate = 0.8f;

    void Start() override;
    void Update() override;

  private:
    float age = 0.0f;
    float startX = 0.0f;
};
