#pragma once

#include "game/level/LevelManager.h"

// The journey mode: the 80 levels in order, with lives and an optional
// countdown. So far the countdown and the ways out of a run.
class JourneyLevelManager : public LevelManager {
    ENGINE_COMPONENT(JourneyLevelManager)
  public:
    void Retry() override;
    void Restart() override;
    void Quit() override;
    // The level's countdown, unless its length is exactly -1 (no countdown).
    void EnableTimer() override;
};
