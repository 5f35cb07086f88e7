#include "game/hud/MilkReward.h"
