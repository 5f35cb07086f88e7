#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/state/ColorDTO.h"

// Values shared across the game: tags, popup texts, praise and failure titles,
// time and address pieces, and the palette of player colours.
class PurloCatConstants {
  public:
    static inline const std::string SURE = "Sure";
    static inline const std::string RETRY = "Retry";
    static inline const std::string NUMBER_FORMATTER = "N0";
    static inline const std::string OH_OH = "OH - OH";
    static inline const std::string NOT_ENOUGH_LIVES =
        "You need a few more lives to continue the adventure";
    static inline const std::string MARKET = "Market";
    static inline const std::string TERRAIN_TAG = "Terrain";
    static inline const std::string FENCE_TAG = "Fence";
    static inline const std::string DOG_TAG = "Dog";
    static inline const std::string CAT_TAG = "Cat";
    static inline const std::string EMPTY_STRING = "";
    static inline const std::string LEVEL_MENU_LAYER = "LevelMenu";
    static inline const std::string EASY = "easy";
    static inline const std::string MEDIUM = "medium";
    static inline const std::string HARD = "hard";
    static inline const std::string ZERO_ZERO = "00";
    static inline const std::string SEMICOLON = ":";
    static inline const std::string DOT = ".";
    static inline const std::string APPLICATION_JSON = "application/json";
    static inline const std::string SLASH = "/";
    static inline const std::string AWESOME = "Awesome";
    static inline const std::string OK = "Ok";
    static inline const std::string NEXT_LINE = "\r\n";
    static inline const std::string EMPTY_JSON = "{}";

    static inline const std::string KINGDOMS_PATH = "/api/v1/kingdoms";
    static inline const std::string PLAYERS_PATH = "/api/v1/players";

    // The server's base address is the setting serverBaseUrl (no trailing
    // slash); the endpoints are joined from it when asked.
    static std::string BASE_URL();
    static std::string KINGDOMS_ENDPOINT();
    static std::string PLAYERS_ENDPOINT();

    static inline const std::vector<std::string> CONGRATULATIONS = {
        "Fantastic!",
        "Amazing!",
        "Wonderful!",
        "Outstanding!",
        "Impressive!",
        "Marvelous!",
        "Excellent!",
        "Superb!",
        "Brilliant!",
        "Phenomenal!",
        "Splendid!",
        "Remarkable!",
        "Exceptional!",
        "Magnificent!",
        "Great job!",
        "Well done!",
        "You're incredible!",
        "Bravo!",
        "You're the best!",
        "Awesome!",
        "You rock!",
        "You're a star!",
        "You're a legend!",
        "You're a champion!",
        "You're top-notch!",
        "You're a genius!",
        "You're one in a million!",
        "You're a superstar!",
        "You're outstanding!",
        "You're a real pro!",
        "You're a true inspiration!",
        "You're a marvel!",
        "You're phenomenal!",
        "You're the bee's knees!",
        "You're a class act!",
        "You're extraordinary!",
        "You're remarkable!",
        "You're a gem!",
        "You're an absolute delight!",
        "You're pure awesomeness!",
    };

    static inline const std::vector<std::string> FAILURES = {
        "Cat-astrophe!",       "Meowtdown!",         "Kitty defeat!",       "Feline failure",
        "Whisker whoops!",     "Feline flop!",       "Purr-nishment!",      "Claw-sadness!",
        "Meowssacre!",         "Paws down!",         "Kitty calamity!",     "Whisker woe!",
        "Fur-bidden failure!", "Fur-gotten defeat!", "Purr-plexed player!", "Feline faux pas!",
    };

    static inline const std::string BROWN = "Brown";
    static inline const std::string BLUE = "Blue";
    static inline const std::string RED = "Red";
    static inline const std::string GREEN = "Green";
    static inline const std::string MAGENTA = "Magenta";
    static inline const std::string WHITE = "White";

    // Name to colour, in this order (also the iteration order). White is not
    // among them: it is the colour of a region without an owner.
    static inline const std::vector<std::pair<std::string, ColorDTO>> COLORS = {
        {BROWN, ColorDTO(101, 53, 47, 255, BROWN)},     {BLUE, ColorDTO(61, 61, 134, 255, BLUE)},
        {RED, ColorDTO(157, 0, 0, 255, RED)},           {GREEN, ColorDTO(23, 120, 22, 255, GREEN)},
        {MAGENTA, ColorDTO(166, 3, 166, 255, MAGENTA)},
    };
    static inline const ColorDTO WHITE_COLOR = ColorDTO(255, 255, 255, 255, WHITE);

    // The palette entry of that name; none when no entry has it.
    static std::optional<ColorDTO> FindColor(const std::string& name);
    // The first palette name, in order, whose colour equals color; none when none does.
    static std::optional<std::string> FindColorName(const ColorDTO& color);
};
