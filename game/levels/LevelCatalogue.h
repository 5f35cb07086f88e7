#pragma once

#include <span>
#include <string_view>

#include "game/state/ChatSender.h"

namespace engine {
class GameObject;
}
class Level;

// One line of a level's win chat as the table stores it.
struct ChatLine {
    ChatSender sender;
    std::string_view text;
};

// One level's row of the catalogue. The table is generated from the content
// files (tools/generate_level_catalogue.py), so the game needs no file to
// know its levels.
struct LevelEntry {
    struct Spot {
        float x, y, z;
    };
    int level;
    float twoStarsTime;
    float threeStarsTime;
    float timerSeconds;  // -1: no countdown
    bool hasTutorial;
    Spot catPosition;
    bool hasRefillInterval;  // the level sets its own refill interval
    float milkableMoodChangeMinTime;
    float milkableMoodChangeMaxTime;
    int jokeUrlIndex;  // entry of the levelShareLinks setting
    std::span<const ChatLine> chat;
};

// The 80 journey levels: their rows, and the factory the level scene
// builder uses to put the right definition on an object.
class LevelCatalogue {
  public:
    static constexpr int LEVEL_COUNT = 80;

    // Rows in level order, level 1 first.
    static std::span<const LevelEntry> Entries();
    // The row of a level, or nullptr outside 1..LEVEL_COUNT.
    static const LevelEntry* Find(int level);

    // Adds the component Level_<level> to the object; nullptr (and an error
    // in the log) for a number outside 1..LEVEL_COUNT.
    static Level* CreateLevelDefinition(engine::GameObject& object, int level);

  private:
    // Adds Level_<index + 1>; generated with the table.
    static Level* AddDefinition(engine::GameObject& object, int index);
};
