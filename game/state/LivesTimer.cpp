#include "game/state/LivesTimer.h"

#include <cstdint>
#include <cstdio>

#include "engine/platform/PrefsTransaction.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/DateTime.h"

namespace {

constexpr std::int64_t LIFE_TICKS =
    static_cast<std::int64_t>(LivesTimer::LIFE_TIME_SECONDS) * DateTime::TICKS_PER_SECOND;

// Ticks left until the running clock's period ends; negative once overdue.
std::int64_t RemainingTicks(const DateTime& clock) {
    return clock.Ticks() + LIFE_TICKS - DateTime::UtcNow().Ticks();
}

// Minutes and seconds components, hours dropped: "29:59", "05:07".
std::string MinutesSeconds(std::int64_t ticks) {
    const std::int64_t totalSeconds = ticks / DateTime::TICKS_PER_SECOND;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(totalSeconds / 60 % 60),
                  static_cast<int>(totalSeconds % 60));
    return text;
}

}  // namespace

void LivesTimer::Update() {
    const int lives = CustomPlayerPrefs::GetCachedLives();
    if (lives >= FULL_LIVES) {
        if (engine::Text* timer = timerText.Get()) {
            timer->SetText(FULL);
            SetLivesText(lives);
        }
        return;
    }
    RunTimer();
}

void LivesTimer::RunTimer() {
    const DateTime clock = CustomPlayerPrefs::GetCachedLifeLostTime();
    if (clock.IsMaxValue()) {
        return;
    }
    const std::int64_t remaining = RemainingTicks(clock);
    if (remaining >= 0) {
        if (engine::Text* timer = timerText.Get()) {
            timer->SetText(MinutesSeconds(remaining));
        }
        return;
    }
    CatchUp(CustomPlayerPrefs::GetCachedLives(), clock, -remaining);
    SetLivesText(CustomPlayerPrefs::GetCachedLives());
}

void LivesTimer::CheckLives() {
    const DateTime clock = CustomPlayerPrefs::GetCachedLifeLostTime();
    if (clock.IsMaxValue()) {
        return;
    }
    const std::int64_t remaining = RemainingTicks(clock);
    if (remaining > 0) {
        return;
    }
    CatchUp(CustomPlayerPrefs::GetCachedLives(), clock, -remaining);
}

void LivesTimer::CatchUp(int lives, const DateTime& clock, std::int64_t overdueTicks) {
    engine::PrefsTransaction transaction;  // the lives and the clock move together
    // Every full period since the clock's own period ended brings one more life.
    const std::int64_t gained = overdueTicks / LIFE_TICKS + 1;
    if (lives + gained >= FULL_LIVES) {
        CustomPlayerPrefs::SetLives(FULL_LIVES);
        return;
    }
    const int gainedLives = static_cast<int>(gained);
    CustomPlayerPrefs::AddLives(gainedLives);
    // The part of the current period that has passed still counts.
    // In whole ticks: AddSeconds goes through a double and would lose microseconds.
    CustomPlayerPrefs::SetLifeLostTime(
        DateTime(clock.Ticks() + gained * LIFE_TICKS, DateTime::Kind::Utc));
}
