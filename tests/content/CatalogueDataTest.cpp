// Checks levels/catalogue.json, the per-level tuning that the level definitions answer: numbers,
// star times, countdowns, tutorials, start spots, refill intervals and share picture indices.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/DataPaths.h"

namespace {

using nlohmann::json;

// Levels are numbered from 1 to this count; Level() turns a number into an array position.
constexpr int LEVEL_COUNT = 80;
constexpr double NO_COUNTDOWN = -1.0;

// The shipped content folder, found as the game finds it.
std::string ContentDir() {
    return engine::DataPaths::ContentFolder().string();
}

// Both ends belong to a range: {3, 20} matches 3 and 20 but not 21. An empty list matches nothing.
bool InRanges(int level, const std::vector<std::pair<int, int>>& ranges) {
    for (const auto& [first, last] : ranges) {
        if (level >= first && level <= last) return true;
    }
    return false;
}

class CatalogueDataTest : public ::testing::Test {
  protected:
    // Parses the file once for the whole suite. A failure is stored as text here, and SetUp
    // reports it for the tests that follow.
    static void SetUpTestSuite() {
        const std::string path = ContentDir() + "/levels/catalogue.json";
        std::ifstream in(path);
        if (!in) {
            loadError = "cannot open " + path;
            return;
        }
        try {
            catalogue = json::parse(in);
            // at() throws when the key is absent, so a catalogue without one of these sections
            // ends in the same handler as a syntax error.
            levels = catalogue.at("levels");
            defaults = catalogue.at("defaults");
        } catch (const json::exception& error) {
            loadError = path + ": " + error.what();
        }
    }

    // A failed assertion in SetUp keeps the test body from running, so no test reads levels that
    // were not loaded.
    void SetUp() override { ASSERT_TRUE(loadError.empty()) << loadError; }

    // Level 1 is element 0. The checked at() throws for a number past the end of the list, which
    // fails the test.
    static const json& Level(int number) { return levels.at(number - 1); }

    static double Timer(const json& level) { return level.at("timerSeconds").get<double>(); }

    // Static because the test framework builds a new fixture object for each test, while the
    // parsed data has to last for the suite.
    static inline json catalogue;
    static inline json levels;
    static inline json defaults;
    static inline std::string loadError;
};

TEST_F(CatalogueDataTest, ListsEightyLevelsInOrderWithEveryField) {
    // Asserted first, since the loop below looks up all 80 positions.
    ASSERT_EQ(levels.size(), static_cast<size_t>(LEVEL_COUNT));
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const json& level = Level(n);
        SCOPED_TRACE("level " + std::to_string(n));
        // The stored number must match the position, because the other tests find a level by
        // position alone.
        EXPECT_EQ(level.at("level").get<int>(), n);
        EXPECT_TRUE(level.at("twoStarsTime").is_number());
        EXPECT_TRUE(level.at("threeStarsTime").is_number());
        EXPECT_TRUE(level.at("timerSeconds").is_number());
        EXPECT_TRUE(level.at("hasTutorial").is_boolean());
        for (const char* axis : {"x", "y", "z"}) {
            EXPECT_TRUE(level.at("catPosition").at(axis).is_number()) << axis;
        }
        // Stricter than is_number(): the index must be written as a whole number, so 4.0 would
        // fail.
        EXPECT_TRUE(level.at("jokeUrlIndex").is_number_integer());
    }
}

// What a level that changes nothing plays with: the dogs, the refill amounts and, for the
// levels that keep it, the start spot all come from here.
TEST_F(CatalogueDataTest, DefaultsAreTheBaseTuning) {
    EXPECT_DOUBLE_EQ(defaults.at("catPosition").at("x").get<double>(), 13.0);
    EXPECT_DOUBLE_EQ(defaults.at("catPosition").at("y").get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(defaults.at("catPosition").at("z").get<double>(), 8.48);
    EXPECT_EQ(defaults.at("dogAttackSeconds").get<int>(), 10);
    EXPECT_EQ(defaults.at("dogPauseAttackSeconds").get<int>(), 6);
    EXPECT_DOUBLE_EQ(defaults.at("dogAttackSpeed").get<double>(), 1.2);
    EXPECT_DOUBLE_EQ(defaults.at("milkableMoodChangeMinTime").get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(defaults.at("milkableMoodChangeMaxTime").get<double>(), 8.0);
    EXPECT_EQ(defaults.at("milkableMoodChangeMinSpeed").get<int>(), 1);
    EXPECT_EQ(defaults.at("milkableMoodChangeMaxSpeed").get<int>(), 4);
    EXPECT_DOUBLE_EQ(defaults.at("timerSeconds").get<double>(), NO_COUNTDOWN);
    EXPECT_FALSE(defaults.at("hasTutorial").get<bool>());
}

TEST_F(CatalogueDataTest, CountdownsRunOnlyInTheirThreeStretches) {
    // The stretches hold 18, 6 and 9 levels, which gives the 33 countdowns expected at the end.
    const std::vector<std::pair<int, int>> timed = {{3, 20}, {44, 49}, {60, 68}};
    int countdowns = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const double timer = Timer(Level(n));
        if (!InRanges(n, timed)) {
            // Exactly -1 means no countdown; any other negative value would time out at once.
            EXPECT_EQ(timer, NO_COUNTDOWN);
            continue;
        }
        ++countdowns;
        EXPECT_GT(timer, 0.0);
        // Level 20 would leave a margin of 12145 - 40 = 12105 s, far above the bound; its values
        // have their own test.
        if (n == 20) continue;
        // The countdown has to outlast the two-star time. Level 3 has 30 - 18 = 12 s to spare.
        const double margin = timer - Level(n).at("twoStarsTime").get<double>();
        EXPECT_GE(margin, 5.0);
        EXPECT_LE(margin, 25.0);
    }
    EXPECT_EQ(countdowns, 33);
}

// Level 20 shares its star times with levels 16 to 19 but counts down from 3 h 22 min 25 s.
TEST_F(CatalogueDataTest, LevelTwentyKeepsItsLongCountdown) {
    // 3 * 3600 + 22 * 60 + 25 = 12145 seconds.
    EXPECT_EQ(Timer(Level(20)), 12145.0);
    EXPECT_EQ(Timer(Level(16)), 45.0);
    EXPECT_EQ(Timer(Level(18)), 65.0);
    for (int n = 16; n <= 20; ++n) {
        EXPECT_EQ(Level(n).at("twoStarsTime").get<double>(), 40.0) << "level " << n;
        EXPECT_EQ(Level(n).at("threeStarsTime").get<double>(), 35.0) << "level " << n;
    }
}

TEST_F(CatalogueDataTest, TutorialsOnlyOnLevelsOneElevenAndSeventeen) {
    // Comparing whole sets catches a missing tutorial as well as an additional one, and a failure
    // prints the level numbers found.
    std::set<int> tutorials;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        if (Level(n).at("hasTutorial").get<bool>()) tutorials.insert(n);
    }
    EXPECT_EQ(tutorials, (std::set<int>{1, 11, 17}));
}

// Stars are won strictly below a time, so a three-star time at or above the two-star time
// would make the third star unreachable.
TEST_F(CatalogueDataTest, TwoStarTimeExceedsThreeStarTimeByThreeToThirty) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        // Level 3 sits on the lower bound with 18 - 15 = 3, and level 57 on the upper one with 180
        // - 150 = 30.
        const double gap =
            Level(n).at("twoStarsTime").get<double>() - Level(n).at("threeStarsTime").get<double>();
        EXPECT_GE(gap, 3.0) << "level " << n;
        EXPECT_LE(gap, 30.0) << "level " << n;
    }
}

TEST_F(CatalogueDataTest, StartSpotsAreOnTheGroundAndFortyTwoDistinct) {
    // The set keeps equal spots once: levels 1 and 5 both start at (13, 0, 8.48) and share an
    // entry. The comparison is exact, so a small change to one coordinate makes a different spot.
    std::set<std::tuple<double, double, double>> spots;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const json& spot = Level(n).at("catPosition");
        EXPECT_EQ(spot.at("y").get<double>(), 0.0) << "level " << n;
        spots.insert(
            {spot.at("x").get<double>(), spot.at("y").get<double>(), spot.at("z").get<double>()});
    }
    EXPECT_EQ(spots.size(), 42u);
}

TEST_F(CatalogueDataTest, OnlyLevelsFiveToFourteenRefillFaster) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const json& level = Level(n);
        // The fields must be absent here, not merely equal to the defaults; an entry that repeated
        // 4 and 8 would fail.
        if (n < 5 || n > 14) {
            EXPECT_FALSE(level.contains("milkableMoodChangeMinTime"));
            EXPECT_FALSE(level.contains("milkableMoodChangeMaxTime"));
            continue;
        }
        // Levels 5 to 9 expect 3 and 6 s, and levels 10 to 14 expect 2 and 4 s, where the defaults
        // are 4 and 8. The maximum stays twice the minimum throughout.
        const double expectedMin = n <= 9 ? 3.0 : 2.0;
        EXPECT_EQ(level.at("milkableMoodChangeMinTime").get<double>(), expectedMin);
        EXPECT_EQ(level.at("milkableMoodChangeMaxTime").get<double>(), 2.0 * expectedMin);
    }
    // These fields may appear in the defaults alone, so this loop also covers the levels that set
    // their own refill times.
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        for (const char* tuning : {"dogAttackSeconds", "dogPauseAttackSeconds", "dogAttackSpeed",
                                   "milkableMoodChangeMinSpeed", "milkableMoodChangeMaxSpeed"}) {
            EXPECT_FALSE(Level(n).contains(tuning)) << "level " << n << " sets " << tuning;
        }
    }
}

TEST_F(CatalogueDataTest, EachLevelHasItsOwnSharePicture) {
    EXPECT_EQ(catalogue.at("jokeUrlSetting").get<std::string>(), "levelShareLinks");
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        // The index counts from zero: level 1 has 0 and level 80 has 79, so no two levels share
        // one.
        EXPECT_EQ(Level(n).at("jokeUrlIndex").get<int>(), n - 1) << "level " << n;
    }
}

// A few rows in full, chosen where the start spot or tuning changes shape.
TEST_F(CatalogueDataTest, SampleRowsMatchTheDesign) {
    // The rows below are filled by position, so the order of these members matters. Height is left
    // out because the start spot test already holds it at 0 for all levels.
    struct Row {
        int level;
        double two, three, timer;
        bool tutorial;
        double x, z;
    };
    // Several rows sit at the edges of the countdown stretches: 3 opens the first and 21 follows
    // it, 44 opens the second, and 68 closes the third with 69 after it.
    const std::vector<Row> rows = {
        {1, 18, 12, NO_COUNTDOWN, true, 13, 8.48},
        {3, 18, 15, 30, false, 13, 7},
        {5, 35, 25, 50, false, 13, 8.48},
        {7, 35, 30, 50, false, 11.5, 7},
        {11, 50, 45, 65, true, 11.5, 7},
        {13, 30, 25, 35, false, 13, 7.5},
        {15, 60, 50, 70, false, 13.22, 8.7},
        {17, 40, 35, 45, true, 14.53, 6.57},
        {21, 70, 55, NO_COUNTDOWN, false, 19, 7.5},
        {44, 30, 25, 40, false, 17.91, 7},
        {57, 180, 150, NO_COUNTDOWN, false, 19.68, 4.8},
        {64, 120, 110, 130, false, 9, 8.4},
        {68, 90, 70, 100, false, 18.06, 8.4},
        {69, 90, 75, NO_COUNTDOWN, false, 20.17, 7.82},
        {78, 230, 205, NO_COUNTDOWN, false, 27.24, 7.3},
        {80, 220, 200, NO_COUNTDOWN, false, 25.18, 8.3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const json& level = Level(row.level);
        EXPECT_DOUBLE_EQ(level.at("twoStarsTime").get<double>(), row.two);
        EXPECT_DOUBLE_EQ(level.at("threeStarsTime").get<double>(), row.three);
        EXPECT_DOUBLE_EQ(Timer(level), row.timer);
        EXPECT_EQ(level.at("hasTutorial").get<bool>(), row.tutorial);
        EXPECT_DOUBLE_EQ(level.at("catPosition").at("x").get<double>(), row.x);
        EXPECT_DOUBLE_EQ(level.at("catPosition").at("z").get<double>(), row.z);
    }
}

}  // namespace
