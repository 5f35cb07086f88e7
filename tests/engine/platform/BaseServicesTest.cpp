/*
 * Tests the random numbers, ids, clock and log that other code reaches through static calls. Their
 * state is shared by the whole process, so the tests seed the generators before relying on them,
 * and the clock and log tests put a replacement in and take it out again before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace std::chrono_literals;

TEST(RandomTest, IntRangeIsHalfOpenAndFloatRangeClosed) {
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = engine::Random::Range(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        seen.insert(value);
    }
    // All of 3, 4 and 5 turned up, so the lower bound is reachable and no value is left out.
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(4, 2), 4);
    // A range holding one value, at the very edge of what an int can store.
    EXPECT_EQ(engine::Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 2000; ++i) {
        const float value = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

// Numbers and ids come from separate sources, so both need seeding; each entry joins one of each,
// and a difference in either shows.
TEST(RandomTest, SeedsReproduceBothSources) {
    auto draw = [] {
        std::vector<std::string> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(std::to_string(engine::Random::Range(0, 1000)) +
                             engine::Guid::NewGuid());
        }
        return values;
    };
    engine::Random::InitState(42);
    engine::Guid::InitState(42);
    const auto first = draw();
    engine::Random::InitState(42);
    engine::Guid::InitState(42);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, GuidHasVersionFourShape) {
    // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, which
    // marks the standard variant.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = engine::Guid::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(ClockTest, InstalledClockDrivesNowAndUnixMilliseconds) {
    const auto start = engine::Clock::TimePoint(1735689600000ms);  // 2025-01-01 UTC
    auto manual = std::make_shared<engine::ManualClock>(start, 3600s);
    engine::Clock::Install(manual);
    EXPECT_EQ(engine::Clock::UnixMilliseconds(), 1735689600000);
    manual->Advance(1500ms);
    // 1500 ms on from the start: the clock moves only when told to, so the value is exact.
    EXPECT_EQ(engine::Clock::UnixMilliseconds(), 1735689601500);
    EXPECT_EQ(engine::Clock::Current().LocalOffset(start), 3600s);
    engine::Clock::Install(nullptr);
    // Without an installed clock the real time is back, which is later than the start used above.
    EXPECT_GT(engine::Clock::UnixMilliseconds(), 1735689600000);
}

TEST(LogTest, SinkReceivesLinesAtOrAboveTheMinimumLevel) {
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        lines.emplace_back(level, line);
    });
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    engine::Log::Info("hidden");
    engine::Log::Warning("shown");
    engine::Log::Error("also shown");
    // Level and sink are reset before the first ASSERT, which would leave the test at once on
    // failure. The sink refers to the local list and must not outlive it.
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::Log::Level::Warning);
    EXPECT_EQ(lines[1].second, "also shown");
}
