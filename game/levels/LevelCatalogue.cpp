/*
 * Turns a level number counted from 1 into its catalogue row or its level definition, with null
 * for a number out of range.
 */
#include "game/levels/LevelCatalogue.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

const LevelEntry* LevelCatalogue::Find(int level) {
    const std::span<const LevelEntry> entries = Entries();
    // The test for less than 1 comes first, which keeps negative numbers out of the unsigned cast.
    if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return nullptr;
    return &entries[static_cast<std::size_t>(level) - 1];
}

Level* LevelCatalogue::CreateLevelDefinition(engine::GameObject& object, int level) {
    if (level < 1 || level > LEVEL_COUNT) {
        engine::Log::Error("No level definition for level " + std::to_string(level));
        return nullptr;
    }
    return AddDefinition(object, level - 1);
}
