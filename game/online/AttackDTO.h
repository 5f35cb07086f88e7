#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/state/DateTime.h"

// An attack on a region, under way or awaiting its answer.
struct AttackDTO {
    std::optional<std::string> attackerId;
    // The earliest date when the reply has none.
    DateTime finishAttackTime;
    std::int64_t attackerRecordTime = 0;  // milliseconds; 0 while unfinished
    int levelPlayed = 0;
};
