// A journey from a fresh store through the real menus, as a player takes it:
// consent, the journey button, the first house, a won level, back to the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::LastLine;
using e2e::RunGame;

const std::string PLAY_DIALOG = "Canvas/ModalsCanvas/TwoButtonsPopUp";

class MenusRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("purlocat-menus-run-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script; every printed line as JSON, in order.
    std::vector<nlohmann::json> Run(const std::string& script, int* exitCode = nullptr) {
        std::ofstream(dir / "script.txt") << script;
        const auto run = RunGame("--headless --seed 3 --data-dir " + dir.string() + " --script " +
                                 (dir / "script.txt").string());
        if (exitCode) *exitCode = run.exitCode;
        std::vector<nlohmann::json> lines;
        std::istringstream stream(run.out);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
    // The text at a path in the print-texts block that follows the marker line.
    static std::string TextAfter(const std::vector<nlohmann::json>& lines, std::size_t from,
                                 const std::string& path) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].contains("path") && lines[i]["path"] == path) return lines[i]["text"];
        return "";
    }

    fs::path dir;
};

TEST_F(MenusRunTest, AFreshPlayerWinsTheFirstHouseAndFindsTheSecondOpen) {
    // House 1 stands at (7, 0, 23.9), house 2 at (11.7, 0, 30.4).
    const std::string script =
        "frames 2\n"
        "click Canvas/PrivacyPolicy/Window/AcceptButton\nwait-real 1\n"
        "click Canvas/JourneyButton\nframes 2\nexpect-scene LevelsMenu\n"
        "tap-world 7 1.2 23.88\nframes 2\n"
        "click " +
        PLAY_DIALOG +
        "/Window/OkButton\nframes 2\nexpect-scene Level (1)\n"
        "bot\nexpect-scene Win\n"
        // The results, a tap for the chat, its lines, and its way back to the map.
        "wait-real 3.5\ntap-screen 960 540\nwait-real 11\n"
        "click ChatCanvas/ChatModal/Window/MapButton\nframes 2\nexpect-scene LevelsMenu\n"
        "wait 2\n"
        "print-prefs\nprint-texts\n"
        "tap-world 11.7 1.2 30.4\nframes 2\nprint-texts\n";
    int exitCode = -1;
    const auto lines = Run(script, &exitCode);
    ASSERT_EQ(exitCode, 0) << (lines.empty() ? "" : lines.back().dump());

    int stars = 0;
    std::size_t texts = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        const std::string key = line.contains("key") ? line["key"].get<std::string>() : "";
        if (key == "privacyPolicyAccepted") {
            EXPECT_EQ(line["value"], 1);
        }
        if (key == "levelFinished") {
            EXPECT_EQ(line["value"], 1);
        }
        if (key == "levelsStars1") stars = line["value"];
        if (texts == 0 && line.contains("path")) texts = i;
    }
    EXPECT_GE(stars, 1) << "the win's stars are stored";
    EXPECT_EQ(TextAfter(lines, texts, "Canvas/Rank/TotalStarsText"), std::to_string(stars))
        << "the map counts them";
    EXPECT_EQ(TextAfter(lines, texts, "Canvas/Rank/RankButton/RankText"), "Novice Shepherd");
    // House 2 answers a tap now: it is open.
    EXPECT_EQ(TextAfter(lines, texts, PLAY_DIALOG + "/Window/Title"), "Level (2)");
    EXPECT_EQ(LastLine(lines.back().dump())["scene"], "LevelsMenu");
}

}  // namespace
