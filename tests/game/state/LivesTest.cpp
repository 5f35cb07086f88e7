/*
 * Exercises the refill of lives over time, from the stored count and clock to the labels on
 * screen. A test usually plants lives and a start instant in the store, restarts so the facade
 * loads them, then either runs engine frames with a timer component or calls the check directly.
 * Both routes grant one life per 1800 seconds elapsed, up to five, and move or stop the clock to
 * match. Frames are run with a zero time step, so the waiting time comes from the manual clock
 * alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/DateTime.h"
#include "game/state/LivesTimer.h"
#include "tests/game/state/StateTestSupport.h"

using namespace std::chrono_literals;

namespace {

// Can't be mistaken for an age in seconds, since the planted ages are zero or more.
constexpr int STOPPED = -1;

class LivesTest : public state_test::PrefsFixture {
  protected:
    // The base fixture is set up first and, in TearDown, taken down last, after the engine has
    // been reset.
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::Engine::Reset();
    }
    void TearDown() override {
        engine::Engine::Reset();
        PrefsFixture::TearDown();
    }

    // Lives with the refill clock started `secondsAgo` (STOPPED: not running),
    // as a previous run would have left them in the store.
    void Stored(int lives, int secondsAgo) {
        // Writes to the store directly, past the facade, so none of its clock rules alter the
        // planted pair. The restart at the end drops cached values that would hide it.
        store->Set(CustomPlayerPrefs::livesKey, lives);
        const DateTime lostAt = secondsAgo == STOPPED ? DateTime::MaxValue()
                                                      : DateTime::UtcNow().AddSeconds(-secondsAgo);
        store->Set(CustomPlayerPrefs::lifeLostTimeKey, lostAt.ToStoredText());
        Restart();
    }

    // Seconds to the next life, or nothing while the clock is stopped; the
    // cache and the store must agree.
    std::optional<double> Remaining() {
        const DateTime cached = CustomPlayerPrefs::GetCachedLifeLostTime();
        EXPECT_EQ(cached, CustomPlayerPrefs::GetLifeLostTime());
        if (cached.IsMaxValue()) {
            return std::nullopt;
        }
        // Negative when a life is overdue but no catch-up has run yet, for example -600 after 2400
        // seconds.
        return cached.AddSeconds(LivesTimer::LIFE_TIME_SECONDS).SecondsSince(DateTime::UtcNow());
    }

    // Builds the timer and its labels. The label pointers are set after the component is added,
    // which is early enough because the timer first uses them in the next frame.
    LivesTimer* AddTimer(bool withTimerLabel) {
        engine::GameObject* object = engine::CreateUIObject("Lives");
        livesLabel =
            engine::CreateUIObject("Count", &object->GetTransform())->AddComponent<engine::Text>();
        livesLabel->SetText("untouched");
        // Cleared because the member may still point to the label of an earlier timer in the same
        // test.
        timerLabel = nullptr;
        if (withTimerLabel) {
            timerLabel = engine::CreateUIObject("Timer", &object->GetTransform())
                             ->AddComponent<engine::Text>();
        }
        auto* timer = object->AddComponent<LivesTimer>();
        timer->livesText = livesLabel;
        timer->timerText = timerLabel;
        return timer;
    }

    engine::Text* livesLabel = nullptr;
    engine::Text* timerLabel = nullptr;
};

struct RefillCase {
    const char* name;
    int lives;
    int secondsAgo;
    bool displayed;  // the timer label's frame; else CheckLives
    int expectedLives;
    std::optional<double> expectedRemaining;
    const char* expectedTimer;  // after the frame, then after a second frame
    const char* expectedTimerNextFrame;
};

// Lives grow by whole periods and the rest of the time carries over: 3700 seconds are two periods
// and 100 seconds, so 2 + 2 = 4 lives with 1800 - 100 = 1700 left, shown as 28:20. At exactly 1800
// the frame still shows 00:00, while the direct check already grants the life. Counts above five
// are left alone.
TEST_F(LivesTest, RefillClockCatchesUpWholePeriods) {
    const RefillCase cases[] = {
        {"one second left", 4, 1799, true, 4, 1.0, "00:01", "00:01"},
        {"exactly due, shown", 4, 1800, true, 4, 0.0, "00:00", "00:00"},
        {"exactly due, checked", 4, 1800, false, 5, std::nullopt, "", ""},
        {"just overdue", 4, 1801, true, 5, std::nullopt, "", "Full"},
        {"two periods and some", 2, 3700, true, 4, 1700.0, "", "28:20"},
        {"two periods and some, checked", 2, 3700, false, 4, 1700.0, "", ""},
        {"five hours away", 3, 5 * 3600, true, 5, std::nullopt, "", "Full"},
        {"from zero, nine periods", 0, 9 * 1800 - 1, false, 5, std::nullopt, "", ""},
        {"one minute in", 1, 60, true, 1, 1740.0, "29:00", "29:00"},
        {"full, clock stopped", 5, STOPPED, true, 5, std::nullopt, "Full", "Full"},
        {"bought above full", 8, STOPPED, true, 8, std::nullopt, "Full", "Full"},
        {"bought above full, checked", 8, STOPPED, false, 8, std::nullopt, "", ""},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's timer, which would otherwise run in this case's frames too.
        engine::Engine::Reset();
        Stored(c.lives, c.secondsAgo);
        if (c.displayed) {
            AddTimer(true);
            engine::Engine::Frame(0.0f);
            // The frame that grants lives leaves the timer label empty. The new remaining time or
            // "Full" appears one frame later, hence the second frame.
            EXPECT_EQ(timerLabel->GetText(), c.expectedTimer);
            engine::Engine::Frame(0.0f);
            EXPECT_EQ(timerLabel->GetText(), c.expectedTimerNextFrame);
            EXPECT_EQ(livesLabel->GetText(), std::to_string(c.expectedLives));
        } else {
            LivesTimer::CheckLives();
        }
        // Cached and stored counts are both checked, because a catch-up that updated only one
        // would show up after the next restart.
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.expectedLives);
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.expectedLives);
        const std::optional<double> remaining = Remaining();
        ASSERT_EQ(remaining.has_value(), c.expectedRemaining.has_value());
        if (remaining) {
            EXPECT_NEAR(*remaining, *c.expectedRemaining, 1e-6);
        }
    }
}

TEST_F(LivesTest, LivesWritesStartAndStopTheClock) {
    // Bought on top of full: the clock stays stopped and no catch-up cuts them back.
    CustomPlayerPrefs::AddLives(3);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 8);
    EXPECT_FALSE(Remaining());
    clock->Advance(10h);
    LivesTimer::CheckLives();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 8);

    // From full, one lost: the clock starts now.
    Stored(5, STOPPED);
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(Remaining(), 1800.0);
    AddTimer(true);
    engine::Engine::Frame(0.0f);
    EXPECT_EQ(timerLabel->GetText(), "30:00");

    // A second loss keeps the running clock.
    clock->Advance(600s);
    CustomPlayerPrefs::AddLives(-1);
    // 1800 - 600: the second loss did not start the period afresh.
    EXPECT_EQ(Remaining(), 1200.0);

    // Back to full (the market): stopped.
    CustomPlayerPrefs::AddLives(2);
    EXPECT_FALSE(Remaining());
}

// The adder must load the stored clock before deciding whether to start one. Taking it for stopped
// would give 1800 seconds here instead of 1800 - 1000 = 800.
TEST_F(LivesTest, AWriteBeforeTheClockIsLoadedKeepsTheRunningClock) {
    Stored(3, 1000);
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 2);
    EXPECT_EQ(Remaining(), 800.0);
}

// From full lives the clock starts when the level was left, so 2400 seconds away give 1800 - 2400
// = -600. A clock that was already running 100 seconds before keeps its start and gives 1800 -
// 2500 = -700.
TEST_F(LivesTest, ForcedQuitTakesTheClocksPlaceOnlyForTheFifthLife) {
    struct Case {
        const char* name;
        int lives;
        int runningSecondsAgo;
        int expectedLives;
        std::optional<double> expectedRemaining;
    };
    // The level was left 40 minutes before the levels map takes the life.
    const Case cases[] = {
        {"from full: the time away counts", 5, STOPPED, 4, 1800.0 - 2400.0},
        {"from three: the running clock stays", 3, 100, 2, 1800.0 - 2500.0},
        {"from zero: stays zero", 0, 100, 0, 1800.0 - 2500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored(c.lives, c.runningSecondsAgo);
        CustomPlayerPrefs::SetLevelForcedQuit(true);
        clock->Advance(40min);
        CustomPlayerPrefs::AddLives(-1);
        // Cleared only after the life is taken, since the adder needs the leaving time to start
        // the clock.
        CustomPlayerPrefs::SetLevelForcedQuit(false);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.expectedLives);
        const std::optional<double> remaining = Remaining();
        ASSERT_TRUE(remaining.has_value());
        EXPECT_NEAR(*remaining, *c.expectedRemaining, 1e-6);
    }
    // The first case's life is due at once.
    Stored(5, STOPPED);
    CustomPlayerPrefs::SetLevelForcedQuit(true);
    clock->Advance(40min);
    CustomPlayerPrefs::AddLives(-1);
    CustomPlayerPrefs::SetLevelForcedQuit(false);
    // At -600 seconds one whole period has passed, so 4 + 1 = 5 and the clock stops.
    LivesTimer::CheckLives();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 5);
    EXPECT_FALSE(Remaining());
}

TEST_F(LivesTest, ATimerWithoutItsTimerLabelStillCatchesUp) {
    Stored(2, 3700);
    AddTimer(false);
    engine::Engine::Frame(0.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 4);
    EXPECT_EQ(livesLabel->GetText(), "4");

    // Full without a timer label: the lives label is left as the start step showed it.
    Stored(6, STOPPED);
    // Takes away the first timer so that only the new one writes to the label checked below.
    engine::Engine::Reset();
    AddTimer(false);
    engine::Engine::Frame(0.0f);
    EXPECT_EQ(livesLabel->GetText(), "6");
    // With full lives and no timer label a frame has nothing to update, so a text set from outside
    // survives it.
    livesLabel->SetText("changed");
    engine::Engine::Frame(0.0f);
    EXPECT_EQ(livesLabel->GetText(), "changed");
}

// The label follows the cached count when the component starts: 5 - 2 = 3.
TEST_F(LivesTest, LivesLabelShowsTheCachedCountAndToleratesNoLabel) {
    CustomPlayerPrefs::AddLives(-2);
    engine::GameObject* object = engine::CreateUIObject("Lives");
    auto* lives = object->AddComponent<Lives>();
    lives->livesText = object->AddComponent<engine::Text>();
    engine::Engine::Frame(0.0f);
    EXPECT_EQ(lives->livesText->GetText(), "3");
    // Shows the number it is given, without regard to the cached 3.
    lives->SetLivesText(12);
    EXPECT_EQ(lives->livesText->GetText(), "12");

    auto* unlabelled = engine::CreateUIObject("NoLabel")->AddComponent<Lives>();
    engine::Engine::Frame(0.0f);
    // With no label assigned, both updates must simply return. The test passes if nothing crashes.
    unlabelled->SetLivesText(1);
    unlabelled->UpdateLivesText();
}

}  // namespace
