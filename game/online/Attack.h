#pragma once

#include <cstdint>

#include "game/online/RegionPlayer.h"
#include "game/state/DateTime.h"

// The attack concerning a region, as the region keeps it.
struct Attack {
    RegionPlayer attacker;
    std::int64_t attackerRecordTime = 0;  // milliseconds; 0 while the attacker plays
    int levelPlayed = 0;
    DateTime finishAttackTime;  // the earliest date while unfinished
};
