#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/online/RegionDTO.h"
#include "game/online/RegionPlayerDTO.h"

// The player's kingdom. `regions` and `players` are required in a reply.
struct KingdomDTO {
    std::optional<std::string> id;
    std::optional<std::string> name;
    int level = 0;
    std::vector<RegionDTO> regions;
    std::vector<RegionPlayerDTO> players;
    bool battleStarted = false;
    int numberOfPlayers = 0;
};
