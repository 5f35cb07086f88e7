// A whole journey step through the executable, as a script drives it: the
// bot wins level 1, the script reads the results screen, taps through the
// reveal, reads the chat's lines as they come and presses on to level 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

// The texts of one print-texts block: the JSON lines that name a path.
std::vector<nlohmann::json> TextsIn(const std::string& block) {
    std::vector<nlohmann::json> texts;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        auto text = nlohmann::json::parse(line, nullptr, false);
        if (text.is_object() && text.contains("path")) texts.push_back(text);
    }
    return texts;
}

std::string TextAt(const std::vector<nlohmann::json>& texts, const std::string& path) {
    for (const auto& text : texts)
        if (text["path"] == path) return text["text"].get<std::string>();
    return "<none>";
}

std::vector<std::string> ChatLines(const std::vector<nlohmann::json>& texts) {
    std::vector<std::string> lines;
    for (const auto& text : texts)
        if (text["path"].get<std::string>().find("/Scroll/Messages/") != std::string::npos)
            lines.push_back(text["text"].get<std::string>());
    return lines;
}

TEST(ScriptedJourneyTest, TheBotWinsLevelOneAndTheScriptGoesThroughTheWinToLevelTwo) {
    const fs::path dir =
        fs::temp_directory_path() / ("purlocat-journey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // House 1 of the levels map stands at (7, 0, 23.9); its play dialog opens the level.
    std::ofstream(dir / "script.txt") << "click Canvas/JourneyButton\nframes 2\n"
                                         "tap-world 7 1.2 23.88\nframes 2\n"
                                         "click Canvas/ModalsCanvas/TwoButtonsPopUp/Window/"
                                         "OkButton\nframes 2\n"
                                         "bot\nexpect-scene Win\n"
                                         "wait-real 3.5\nprint-texts\nexpect-scene Win\n"
                                         "tap-screen 960 540\n"  // the chat opens
                                         "wait-real 0.6\nprint-texts\nexpect-scene Win\n"
                                         "wait-real 11\nprint-texts\nexpect-scene Win\n"
                                         "click ChatCanvas/ChatModal/Window/NextLevelButton\n"
                                         "frames 2\nexpect-scene Level (2)\n";
    const auto run = e2e::RunGame("--headless --seed 4 --data-dir " + dir.string() + " --script " +
                                  (dir / "script.txt").string());
    fs::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(e2e::LastLine(run.out)["scene"], "Level (2)");

    // Split the output at the print-texts blocks: each begins with the
    // screen's title, the first text of the scene.
    std::vector<std::string> blocks(1);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"path\":\"Canvas/WinModal/Title\"") != std::string::npos)
            blocks.emplace_back();
        if (line.find("\"path\"") != std::string::npos) blocks.back() += line + "\n";
    }
    ASSERT_EQ(blocks.size(), 4u) << run.out;

    const auto screen = TextsIn(blocks[1]);
    EXPECT_NE(TextAt(screen, "Canvas/WinModal/Title"), "<none>");
    EXPECT_EQ(TextAt(screen, "Canvas/WinModal/CurrentTime").rfind("Time: 00:", 0), 0u);
    EXPECT_EQ(TextAt(screen, "Canvas/WinModal/Record").rfind("Record: 00:", 0), 0u);
    EXPECT_TRUE(ChatLines(screen).empty());

    // Level 1's nine lines, the first after 0.5 s, all of them by 10.17 s.
    const std::vector<std::string> first = ChatLines(TextsIn(blocks[2]));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "My first milk!");
    const std::vector<std::string> all = ChatLines(TextsIn(blocks[3]));
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.front(), "My first milk!");
    EXPECT_EQ(all.back(), "...");
    EXPECT_EQ(TextAt(TextsIn(blocks[3]), "ChatCanvas/ChatModal/Window/Title"), "Level 1");
}

}  // namespace
