#pragma once

#include <optional>
#include <string>

#include "game/online/AttackDTO.h"

// A region of a kingdom.
struct RegionDTO {
    int id = 0;
    std::optional<std::string> name;
    std::optional<std::string> ownerId;  // none: unclaimed
    std::optional<AttackDTO> attack;     // none: no attack
};
