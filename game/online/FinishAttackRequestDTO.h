#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The body of finish-attack.
struct FinishAttackRequestDTO {
    std::optional<std::string> attackerId;
    std::int64_t attackerRecordTime = 0;  // milliseconds
    int levelPlayed = 0;
};
