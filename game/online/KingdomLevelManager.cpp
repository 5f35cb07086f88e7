#include "game/online/KingdomLevelManager.h"

bool KingdomLevelManager::kingdomSecondChance = true;
