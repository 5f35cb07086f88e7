#pragma once

#include "engine/core/Component.h"

// Spins the dizziness marker over a cat's head about its own up axis.
class Dizziness : public engine::Component {
    ENGINE_COMPONENT(Dizziness)
  public:
    static constexpr float DEGREES_PER_SECOND = 200.0f;

    void Update() override;
};
