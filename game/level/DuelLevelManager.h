#pragma once

#include "game/level/LevelManager.h"

// The duel mode against the rival cat. So far the ways out of a run; a duel
// has no timer.
class DuelLevelManager : public LevelManager {
    ENGINE_COMPONENT(DuelLevelManager)
  public:
    void Retry() override;
    void Restart() override;
    void Quit() override;
    void EnableTimer() override {}
};
