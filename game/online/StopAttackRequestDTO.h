#pragma once

#include <optional>
#include <string>

// The body of stop-attack. (Stop-attack-back sends "{}".)
struct StopAttackRequestDTO {
    std::optional<std::string> attackerId;
};
