#pragma once

#include "engine/core/Component.h"

// The kingdom mode's level controller. So far only the flag that scene
// navigation sets when it launches an attack.
class KingdomLevelManager : public engine::Component {
    ENGINE_COMPONENT(KingdomLevelManager)
public:
    // True while the first try of the current attack or attack-back is played.
    static bool kingdomSecondChance;
};
