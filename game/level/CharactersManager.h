#pragma once

#include <string>

#include "engine/core/Component.h"

// The level's tap-to-move coordinator. For now only what the level
// controller calls at set-up; taps, throws and start-spot search come later.
class CharactersManager : public engine::Component {
    ENGINE_COMPONENT(CharactersManager)
  public:
    static inline const std::string MILKABLE_TAG = "Milkable";
    static inline const std::string CAT_FEMALE_TAG = "catFemale";
    static constexpr float MIN_MAGNITUDE = 0.5f;

    // Puts the player's cat on the level's start spot.
    void PutMyCatInInitialPosition();
};
