#pragma once

#include <optional>
#include <string>

// The body of start-attack-back: the region's owner, the player.
struct AttackBackRequestDTO {
    std::optional<std::string> ownerId;
};
