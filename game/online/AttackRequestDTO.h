#pragma once

#include <optional>
#include <string>

// The body of start-attack.
struct AttackRequestDTO {
    std::optional<std::string> attackerId;
};
