#pragma once

#include "engine/core/Component.h"

// Base of the cats. For now only what the milkable animals call on a cat;
// movement, milking and effects come with the cats themselves.
class Cat : public engine::Component {
    ENGINE_COMPONENT(Cat)
  public:
    // Ends a milking in progress (a refusal, an animal gone).
    virtual void StopMilking() {}
    // The shock of a refused milking.
    virtual void StepBackAndSit() {}
};
