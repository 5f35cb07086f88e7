/*
 * Builds server endpoints from the configured base address and searches the palette by name or by
 * colour, taking the first match.
 */
#include "game/state/PurloCatConstants.h"

#include "engine/platform/Settings.h"

std::string PurloCatConstants::BASE_URL() {
    std::string base = engine::Settings::Current().GetString(engine::Settings::SERVER_BASE_URL);
    // The paths begin with a slash, so all trailing ones are dropped here to avoid doubling. An
    // empty setting stays empty and leaves an endpoint of just the path.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base;
}

std::string PurloCatConstants::KINGDOMS_ENDPOINT() {
    return BASE_URL() + KINGDOMS_PATH;
}

std::string PurloCatConstants::PLAYERS_ENDPOINT() {
    return BASE_URL() + PLAYERS_PATH;
}

std::optional<ColorDTO> PurloCatConstants::FindColor(const std::string& name) {
    for (const auto& [key, color] : COLORS) {
        if (key == name) {
            return color;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PurloCatConstants::FindColorName(const ColorDTO& color) {
    for (const auto& [key, entry] : COLORS) {
        if (entry.Equals(color)) {
            return key;
        }
    }
    return std::nullopt;
}
