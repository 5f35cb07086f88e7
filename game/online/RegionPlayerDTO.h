#pragma once

#include <optional>
#include <string>

#include "game/state/ColorDTO.h"

// A member of a kingdom.
struct RegionPlayerDTO {
    std::optional<std::string> id;
    std::optional<std::string> socialName;
    std::optional<std::string> nickname;
    std::optional<ColorDTO> color;

    // The nickname when there is one, else the social name.
    std::string GetDisplayName() const {
        if (nickname && !nickname->empty()) return *nickname;
        return socialName.value_or("");
    }
};
