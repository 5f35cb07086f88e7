#pragma once

#include <string>
#include <vector>

#include "game/level/Level.h"
#include "game/levels/LevelCatalogue.h"

// A journey level whose answers come from its row of the catalogue. The
// classes Level_1 to Level_80 are this with their number.
class CatalogueLevel : public Level {
  public:
    explicit CatalogueLevel(int level);

    // The base step, then the level's start spot and, where the level has
    // one, its own refill interval.
    void ConfigureLevel() override;
    int GetLevel() const override { return level; }
    std::vector<ChatMessage> GetChatMessages() const override;
    // The level's entry of the levelShareLinks setting; "" when missing.
    std::string GetJokeUrl() const override;
    float GetTimerSeconds() const override;
    float GetTwoStarsTime() const override;
    float GetThreeStarsTime() const override;
    bool HasTutorial() const override;

  protected:
    const LevelEntry& Entry() const { return *entry; }
    // Sets the refill interval of the level's row.
    void ConfigureMilkables();

  private:
    int level;
    const LevelEntry* entry;
};
