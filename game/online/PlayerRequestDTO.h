/*
 * Holds plain data without checks; id, nickname and color may be absent, while the other fields
 * always carry a value.
 */
#pragma once

#include <optional>
#include <string>

#include "game/online/NotificationsDTO.h"
#include "game/state/ColorDTO.h"

// The body of the player upsert.
struct PlayerRequestDTO {
    std::optional<std::string> id;
    std::string socialName;
    std::optional<std::string> nickname;
    std::string firebaseToken;
    std::optional<ColorDTO> color;
    NotificationsDTO notifications;
    int journeyLevel = 0;
};
