// Level runs of the shipped game, driven headless through the executable
// from a fresh store: the advert placements (the headless stand-in loads
// every advert, and a rewarded one is watched to its reward) and the pause
// menu's ways out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty data folder, so lives and the advert countdown begin at a new player's
// values. Run() plays a whole script in one process and returns what it printed, which the helpers
// below then search.
class LevelRunsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("purlocat-runs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script; the printed lines, parsed.
    std::vector<nlohmann::json> Run(const std::string& args, const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const e2e::RunResult run = e2e::RunGame("--headless --data-dir " + dir.string() +
                                                " --script " + file.string() + " " + args);
        // This is an EXPECT because the fatal ASSERT works only in functions that return void; the
        // lines are returned even after a failed run.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        std::vector<nlohmann::json> lines;
        std::istringstream out(run.out);
        // A line that isn't JSON becomes a discarded value instead of an exception. contains() is
        // false for it, so the helpers pass over it.
        for (std::string line; std::getline(out, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    fs::path dir;
};

// Each print-prefs leaves one map of the store in the order printed.
std::vector<std::map<std::string, nlohmann::json>> Stores(const std::vector<nlohmann::json>& lines,
                                                          const std::string& marker) {
    // A text line equal to the marker opens a new map, and the key lines after it fill that map;
    // keys before the first marker are dropped. So a script must print the texts before the
    // preferences each time, and the marker should appear once in each print, or an empty map
    // slips in.
    std::vector<std::map<std::string, nlohmann::json>> stores;
    for (const nlohmann::json& line : lines) {
        if (line.contains("text") && line["text"] == marker) stores.emplace_back();
        if (line.contains("key") && !stores.empty())
            stores.back()[line["key"].get<std::string>()] = line["value"];
    }
    return stores;
}

// The last match wins, so after several print-texts this is the latest state; a path never printed
// gives an empty string.
std::string TextAt(const std::vector<nlohmann::json>& lines, const std::string& path) {
    std::string found;
    for (const nlohmann::json& line : lines)
        if (line.contains("path") && line["path"] == path) found = line["text"];
    return found;
}

// Has to start inside a level and ends on the levels map. The closing line break lets scripts be
// joined by plain concatenation.
const char* const QUIT_BY_PAUSE_MENU =
    "click Canvas/PauseButton\nframes 2\n"
    "click Canvas/ModalsCanvas/PauseMenu/Window/QuitButton\nframes 3\n";

TEST_F(LevelRunsTest, QuittingLevelsCountsTheInterstitialDown) {
    // The levels map's back button marks each store print.
    const std::string script = std::string(QUIT_BY_PAUSE_MENU) +
                               "expect-scene LevelsMenu\nprint-texts\nprint-prefs\n"
                               "load Level (2)\nframes 3\n" +
                               QUIT_BY_PAUSE_MENU +
                               "expect-scene LevelsMenu\nprint-texts\nprint-prefs\n";
    const auto stores = Stores(Run("--level 1", script), "Back");
    // Fatal, because the lines below index both maps.
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[0].at("nextAd"), 2);
    EXPECT_EQ(stores[1].at("nextAd"), 1);
    EXPECT_EQ(stores[1].at("lives"), 3) << "each quit costs a life";
}

TEST_F(LevelRunsTest, TheSecondChanceAfterARunOutPaysTimeAndALifeAndTheRunGoesOn) {
    // Level 3 counts 30 s down.
    const auto lines = Run("--level 3",
                           "wait 31\n"
                           "click Canvas/ModalsCanvas/ThreeButtonsPopUp/Window/OkButton\n"
                           "wait 3\nprint-texts\nprint-prefs\n");
    EXPECT_EQ(TextAt(lines, "Canvas/Lives/LivesText"), "5") << "the run-out's life came back";
    EXPECT_EQ(TextAt(lines, "Canvas/Timer"), "00:06") << "10 s more, 3 of them played";
    // Lines without a path are preferences or the closing summary. The second chance should have
    // closed its popup, so no printed text may still lie under one.
    for (const nlohmann::json& line : lines) {
        if (!line.contains("path")) continue;
        EXPECT_EQ(line["path"].get<std::string>().find("PopUp"), std::string::npos)
            << line << ": a popup still covers the level";
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["scene"], "Level (3)");
}

TEST_F(LevelRunsTest, ThePauseMenusRestartCostsALifeAndNeedsTwo) {
    const std::string restart =
        "click Canvas/PauseButton\nframes 2\n"
        "click Canvas/ModalsCanvas/PauseMenu/Window/RestartButton\nframes 3\n";
    // A quit ends on the levels map, so the level has to be loaded again before the pause menu can
    // be used; a restart that works stays in the level and needs no reload.
    const std::string again = "load Level (1)\nframes 3\n";
    // Two quits leave 3 lives; a restart costs one; a quit more leaves 1.
    const std::string script = std::string(QUIT_BY_PAUSE_MENU) + again + QUIT_BY_PAUSE_MENU +
                               again + restart + "expect-scene Level (1)\nprint-prefs\n" +
                               QUIT_BY_PAUSE_MENU + again + restart + "print-texts\nprint-prefs\n";
    const auto lines = Run("--level 1", script);
    // Collects the lives in print order. From 5, two quits leave 3 and the restart leaves 2, the
    // first print; the next quit leaves 1, the second restart is refused, and the second print
    // still shows 1.
    std::vector<int> lives;
    for (const nlohmann::json& line : lines)
        if (line.contains("key") && line["key"] == "lives") lives.push_back(line["value"]);
    EXPECT_EQ(lives, (std::vector<int>{2, 1})) << "3 lives: the restart takes one; 1: none";
    // The only print-texts comes after the refused restart, so this is the message of that
    // refusal.
    EXPECT_EQ(TextAt(lines, "Canvas/ModalsCanvas/TwoButtonsPopUp/Window/Message"),
              "You need a few more lives to continue the adventure");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["scene"], "Level (1)") << "no restart at 1 life";
}

}  // namespace
