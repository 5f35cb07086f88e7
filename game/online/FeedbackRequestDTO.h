/*
 * Holds one feedback report as plain data: the player's words, the device details and the
 * progress, with an optional player id.
 */
#pragma once

#include <optional>
#include <string>

// The body of a feedback report.
struct FeedbackRequestDTO {
    std::optional<std::string> playerId;
    std::string os;
    std::string deviceModel;
    std::string feedback;
    std::string email;
    std::string screenResolution;
    int memorySize = 0;  // megabytes
    int cpuCores = 0;
    std::string gameVersion;
    std::string connectionType;
    int journeyLevel = 0;
};
