#pragma once

#include "game/level/LevelManager.h"

// The kingdom mode: an attack on a region, timed by a stopwatch. So far the
// stopwatch and the ways out of a run.
class KingdomLevelManager : public LevelManager {
    ENGINE_COMPONENT(KingdomLevelManager)
  public:
    // True while the first try of the current attack or attack-back is played.
    // Inline so that scene navigation can set it without linking the mode.
    static inline bool kingdomSecondChance = true;

    void Retry() override;
    void Restart() override;
    void Quit() override;
    // A stopwatch from 0.
    void EnableTimer() override;
};
