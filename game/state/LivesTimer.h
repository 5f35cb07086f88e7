#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/state/Lives.h"

class DateTime;

// A lives label with the time to the next life. While fewer than FULL_LIVES
// are left, one life comes back every LIFE_TIME_SECONDS of UTC time, counted
// from the refill clock (CustomPlayerPrefs' life-lost time); lives above
// FULL_LIVES are never cut back.
class LivesTimer : public Lives {
    ENGINE_COMPONENT(LivesTimer)
  public:
    static inline const std::string FULL = "Full";
    static constexpr int LIFE_TIME_SECONDS = 1800;
    static constexpr int FULL_LIVES = 5;

    void Update() override;

    // Catches the lives up with the refill clock, showing nothing. A life is
    // due at exactly 0 s remaining.
    static void CheckLives();

    // Set in the scene; the lives are still caught up without it.
    engine::Ref<engine::Text> timerText;

  private:
    void RunTimer();
    // Adds the lives that became due `overdueTicks` after the clock's period
    // ended and moves the clock on by whole periods.
    static void CatchUp(int lives, const DateTime& clock, std::int64_t overdueTicks);
};
