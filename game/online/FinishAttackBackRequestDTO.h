#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The body of finish-attack-back.
struct FinishAttackBackRequestDTO {
    std::int64_t attackBackRecordTime = 0;  // milliseconds
    std::optional<std::string> ownerId;
};
