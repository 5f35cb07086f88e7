#pragma once

#include "game/hud/Reward.h"

// The HUD's milk-bottle counter.
class MilkReward : public Reward {
    ENGINE_COMPONENT(MilkReward)
};
