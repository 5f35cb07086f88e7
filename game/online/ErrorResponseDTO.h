#pragma once

#include <optional>
#include <string>

// The body of a 409 answer; the message is shown to the player as plain text.
struct ErrorResponseDTO {
    int code = 0;
    std::optional<std::string> message;
};
