/*
 * Pins down how a date-time becomes stored text and back, and how its arithmetic behaves at the
 * ends of its range. The text is one signed 64-bit number that holds ticks plus a kind, so saved
 * games depend on its exact bits. A manual clock fixes the instant and the zone offset, and a test
 * installs another clock when it needs a different zone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Clock.h"
#include "game/state/DateTime.h"

using namespace std::chrono_literals;

namespace {

// Ticks are 100 nanoseconds counted from year 1: 1735689600 × 10000000 + 621355968000000000.
constexpr std::int64_t NEW_YEAR_2025_TICKS = 638712864000000000;
const engine::Clock::TimePoint NEW_YEAR_2025{1735689600s};

class DateTimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Install(0s); }
    void TearDown() override { engine::Clock::Install(nullptr); }
    // Replaces the whole clock with one at the same instant, so calling it again within a test
    // changes only the zone.
    void Install(std::chrono::seconds offset) {
        engine::Clock::Install(std::make_shared<engine::ManualClock>(NEW_YEAR_2025, offset));
    }
};

}  // namespace

TEST_F(DateTimeTest, StoredFormsOfTheDocumentedExamples) {
    struct Case {
        const char* name;
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {"UTC 2025-01-01", DateTime(NEW_YEAR_2025_TICKS, DateTime::Kind::Utc),
         "5250398882427387904"},
        {"max date-time", DateTime::MaxValue(), "3155378975999999999"},
        {"min date-time", DateTime::MinValue(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToStoredText(), c.text);
        const auto back = DateTime::FromStoredText(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Ticks(), c.value.Ticks());
        // The kind must survive too: a lost UTC mark would change the text on the next save.
        EXPECT_EQ(back->GetKind(), c.value.GetKind());
    }
}

// Local time is converted to UTC before storing, so all four zones give the same text. Reading
// adds the current offset back, for example 36000000000 ticks at one hour.
TEST_F(DateTimeTest, LocalInstantStoresUtcTicksWithTheTopBitInAnyZone) {
    for (const std::chrono::seconds offset : {0s, 3600s, -18000s, 19800s}) {
        SCOPED_TRACE(offset.count());
        Install(offset);
        const DateTime local = DateTime::Now();
        EXPECT_EQ(local.GetKind(), DateTime::Kind::Local);
        EXPECT_EQ(local.ToStoredText(), "-8584659172854775808");
        const auto back = DateTime::FromStoredText("-8584659172854775808");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->GetKind(), DateTime::Kind::Local);
        EXPECT_EQ(back->Ticks(), NEW_YEAR_2025_TICKS + offset.count() * DateTime::TICKS_PER_SECOND);
    }
}

// The text doesn't remember the zone it was written in: saved at +2 hours and read at -3, it shows
// the reader's local time.
TEST_F(DateTimeTest, LocalInstantReadsBackInTheZoneOfReading) {
    Install(2h);
    const std::string text = DateTime::Now().ToStoredText();
    Install(-3h);
    const auto back = DateTime::FromStoredText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), NEW_YEAR_2025_TICKS - 3 * 3600 * DateTime::TICKS_PER_SECOND);
}

TEST_F(DateTimeTest, UnreadableTextsGiveNone) {
    // The whole text must be a number that fits 64 bits, so blanks, trailing letters, fractions
    // and twenty nines fail.
    for (const char* text : {"", "abc", "12x", " 12", "99999999999999999999", "1.5",
                             "3155378976000000000", "7767064994427387904"}) {
        SCOPED_TRACE(text);
        // The last two hold ticks past the largest date-time, unspecified and UTC.
        EXPECT_FALSE(DateTime::FromStoredText(text).has_value());
    }
}

TEST_F(DateTimeTest, TimePointsAndArithmetic) {
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Ticks(), NEW_YEAR_2025_TICKS);
    EXPECT_EQ(now.ToTimePoint(), NEW_YEAR_2025);
    EXPECT_EQ(now.ToUnixMilliseconds(), 1735689600000);
    EXPECT_EQ(now.AddSeconds(1800).SecondsSince(now), 1800.0);
    // A ten-millionth of a second is exactly one tick, the smallest step that still orders two
    // values.
    EXPECT_LT(now, now.AddSeconds(0.0000001));
    // Compared by ticks alone.
    EXPECT_EQ(DateTime(5, DateTime::Kind::Utc), DateTime(5, DateTime::Kind::Local));
    // Beyond the system clock's range the ends clamp rather than overflow.
    EXPECT_GT(DateTime::MaxValue().ToTimePoint(), NEW_YEAR_2025);
    EXPECT_LT(DateTime::MinValue().ToTimePoint(), NEW_YEAR_2025);
    EXPECT_TRUE(DateTime::MaxValue().AddSeconds(10).IsMaxValue());
    EXPECT_TRUE(DateTime::MinValue().AddSeconds(-10).IsMinValue());
}
