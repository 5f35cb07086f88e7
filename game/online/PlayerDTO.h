#pragma once

#include <optional>
#include <string>

#include "game/online/NotificationsDTO.h"
#include "game/state/ColorDTO.h"

// The reply of the player upsert. `notifications` is required in a reply.
struct PlayerDTO {
    std::optional<std::string> id;
    std::optional<std::string> socialName;
    std::optional<std::string> nickname;
    std::optional<ColorDTO> color;
    NotificationsDTO notifications;
};
