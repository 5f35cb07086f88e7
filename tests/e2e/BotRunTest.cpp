#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::LastLine;
using e2e::ReadStore;
using e2e::RunGame;
using e2e::RunResult;

namespace fs = std::filesystem;

// The stored preferences as key -> value text, read straight from the file.
fs::path ContentDir() {
    if (const char* dir = std::getenv("PURLOCAT_CONTENT_DIR")) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "data";
}

float StarsTime(int level, const char* key) {
    std::ifstream file(ContentDir() / "levels" / "catalogue.json");
    const auto catalogue = nlohmann::json::parse(file, nullptr, false);
    if (catalogue.is_discarded()) return 0.0f;
    for (const auto& entry : catalogue["levels"])
        if (entry["level"] == level) return entry[key].get<float>();
    return 0.0f;
}

float ThreeStarsTime(int level) {
    return StarsTime(level, "threeStarsTime");
}

class TempStore {
  public:
    explicit TempStore(const std::string& name)
        : dir(fs::temp_directory_path() /
              ("purlocat-bot-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempStore() { fs::remove_all(dir); }
    fs::path dir;
};

RunResult RunBot(int level, const fs::path& dir, unsigned seed = 1) {
    return RunGame("--headless --level " + std::to_string(level) + " --bot --seed " +
                   std::to_string(seed) + " --data-dir " + dir.string());
}

TEST(BotRunTest, WinningLevelOneStoresTheJourneyProgress) {
    TempStore store("level1");
    const auto run = RunBot(1, store.dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto summary = LastLine(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["result"], "win");
    EXPECT_EQ(summary["scene"], "Win");
    const float time = summary["time"].get<float>();
    const int stars = summary["stars"].get<int>();
    const int bottles = summary["bottles"].get<int>();
    EXPECT_GT(time, 0.0f);
    EXPECT_EQ(stars, time < ThreeStarsTime(1) ? 3 : stars);
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    // Every milking step credits two bottles.
    EXPECT_GT(bottles, 0);
    EXPECT_EQ(bottles % 2, 0);
    EXPECT_GE(summary["lives"].get<int>(), 1);

    const auto prefs = ReadStore(store.dir / "prefs.sqlite3");
    EXPECT_EQ(prefs.at("levelFinished"), "1");
    EXPECT_EQ(prefs.at("levelsStars1"), std::to_string(stars));
    EXPECT_EQ(prefs.at("totalStars"), std::to_string(stars));
    const auto map = nlohmann::json::parse(prefs.at("levelsStars"), nullptr, false);
    EXPECT_EQ(map,
              nlohmann::json::parse("{\"keys\":[1],\"values\":[" + std::to_string(stars) + "]}"))
        << prefs.at("levelsStars");
    EXPECT_NEAR(std::stof(prefs.at("levelBestTime_1")), time, 1e-3f);
    EXPECT_EQ(prefs.at("bottles"), std::to_string(bottles));
    // The first visit's hint was shown, and closed by the bot's tap.
    EXPECT_EQ(prefs.at("levelTutorialCompleted1"), "1");
}

TEST(BotRunTest, ASecondWinBanksMoreBottlesAndKeepsTheBestTime) {
    TempStore store("twice");
    const auto first = RunBot(1, store.dir, 3);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const auto second = RunBot(1, store.dir, 3);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    const auto one = LastLine(first.out);
    const auto two = LastLine(second.out);
    // The store's total: both runs' milk banked.
    const auto prefs = ReadStore(store.dir / "prefs.sqlite3");
    EXPECT_EQ(two["bottles"].get<int>(), 2 * one["bottles"].get<int>());
    EXPECT_EQ(prefs.at("bottles"), two["bottles"].dump());
    EXPECT_NEAR(std::stof(prefs.at("levelBestTime_1")),
                std::min(one["time"].get<float>(), two["time"].get<float>()), 1e-3f);
    EXPECT_EQ(prefs.at("levelFinished"), "1");
    EXPECT_EQ(prefs.at("totalStars"),
              std::to_string(std::max(one["stars"].get<int>(), two["stars"].get<int>())));
}

TEST(BotRunTest, TheSameSeedOnAFreshStoreGivesTheSameRun) {
    TempStore a("seed-a");
    TempStore b("seed-b");
    const auto one = LastLine(RunBot(9, a.dir, 5).out);
    const auto two = LastLine(RunBot(9, b.dir, 5).out);
    ASSERT_TRUE(one.is_object() && two.is_object());
    EXPECT_EQ(one, two);
}

TEST(BotRunTest, TheBotSpendsItsHamOnADogComingAtItAndKeepsItWhereNoDogIs) {
    // A new player owns one ham. On level 18 an angry dog runs at the
    // milking cat on this seed; level 1 has no dog.
    struct Case {
        int level;
        unsigned seed;
        const char* hamsLeft;
    };
    for (const Case& c : {Case{18, 6, "0"}, Case{1, 1, "1"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TempStore store("ham-" + std::to_string(c.level));
        const auto run = RunBot(c.level, store.dir, c.seed);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        const auto prefs = ReadStore(store.dir / "prefs.sqlite3");
        const auto hams = prefs.find("hams");
        EXPECT_EQ(hams == prefs.end() ? "1" : hams->second, c.hamsLeft);
    }
}

TEST(BotRunTest, BotNeedsAJourneyLevel) {
    TempStore store("usage");
    for (const char* args : {"--headless --bot", "--headless --bot --scene StartMenu",
                             "--headless --bot --level 81"}) {
        EXPECT_EQ(RunGame(std::string(args) + " --data-dir " + store.dir.string()).exitCode, 2)
            << args;
    }
}

TEST(BotRunTest, AScriptedBotPlaysTheOpenLevelAndTheScriptGoesOn) {
    TempStore store("script");
    const fs::path script = store.dir / "script.txt";
    // House 1 of the levels map stands at (7, 0, 23.9); its play dialog opens the level.
    std::ofstream(script) << "click Canvas/JourneyButton\nframes 2\n"
                             "tap-world 7 1.2 23.88\nframes 2\n"
                             "click Canvas/ModalsCanvas/TwoButtonsPopUp/Window/OkButton\nframes 2\n"
                             "bot\nexpect-scene Win\nprint-prefs\n";
    const auto run = RunGame("--headless --seed 2 --data-dir " + store.dir.string() + " --script " +
                             script.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto summary = LastLine(run.out);
    EXPECT_EQ(summary["scene"], "Win");
    EXPECT_EQ(summary["result"], "win");
    EXPECT_EQ(summary["level"], 1);
    // The script's own print-prefs ran after the bot's win was stored.
    EXPECT_NE(run.out.find("{\"key\":\"levelFinished\",\"type\":\"int\",\"value\":1}"),
              std::string::npos)
        << run.out;
}

TEST(BotRunTest, AScriptedBotNeedsAnOpenLevel) {
    TempStore store("script-menu");
    const fs::path script = store.dir / "script.txt";
    std::ofstream(script) << "frames 2\nbot\n";
    const auto run = e2e::RunGameForErrors("--headless --data-dir " + store.dir.string() +
                                           " --script " + script.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("script line 2: bot: no level is open (the scene is 'StartMenu')"),
              std::string::npos)
        << run.out;
}

// The balance rule holds over ten seeds (tools/bot_all_levels.sh): every run
// won, the median within 50% to 95% of the three-star time, no run reaching
// the two-star time. One seed per farm here keeps what holds for each run:
// won, within the two-star time, and not under 40% of the three-star time
// (a farm that easy would pull its median out of the band).
class BotBalanceTest : public ::testing::TestWithParam<int> {};

// Under the sanitizers every farm would cost minutes: a sample of them keeps
// the bot's whole run checked there, and the optimised build checks them all.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

TEST_P(BotBalanceTest, BotWinsWithinTheThreeStarBand) {
    const int level = GetParam();
    if (kSanitized && level % 10 != 1 && level != 80) {
        GTEST_SKIP() << "checked in the optimised build; the sanitizers take a sample";
    }
    TempStore store("band-" + std::to_string(level));
    const auto run = RunBot(level, store.dir);
    const auto summary = LastLine(run.out);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_EQ(summary["result"], "win");
    const float three = ThreeStarsTime(level);
    const float two = StarsTime(level, "twoStarsTime");
    ASSERT_GT(three, 0.0f);
    const float time = summary["time"].get<float>();
    EXPECT_GE(time / three, 0.4f) << "time " << time << " of " << three;
    EXPECT_LT(time, two) << "time " << time << " against the two-star " << two;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, BotBalanceTest, ::testing::Range(1, 81),
                         [](const ::testing::TestParamInfo<int>& paramInfo) {
                             return "Level" + std::to_string(paramInfo.param);
                         });

}  // namespace
