#pragma once

#include "engine/core/Component.h"

// The levels map's first-visit hint: the first touch anywhere completes the
// hint for good and hides it.
class Hand : public engine::Component {
    ENGINE_COMPONENT(Hand)
  public:
    void Update() override;
};
