#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::LastLine;
using e2e::RunGame;

namespace fs = std::filesystem;

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("purlocat-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(HeadlessRunTest, StartMenuRunCreatesThePreferenceTable) {
    const auto run = RunGame("--headless --scene StartMenu --seconds 1 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto summary = LastLine(run.out);
    EXPECT_EQ(summary["scene"], "StartMenu");
    EXPECT_NEAR(summary["time"].get<double>(), 1.0, 0.05);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(sql,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value NOT NULL)");
}

TEST_F(HeadlessRunTest, ScriptsDriveScenesAndReportErrors) {
    struct Case {
        const char* script;
        int exitCode;
        const char* finalScene;
    };
    const Case cases[] = {
        {"load LevelsMenu\nexpect-scene LevelsMenu\nwait 0.5\n", 0, "LevelsMenu"},
        {"# comment only\nframes 3\nquit\nload Win\n", 0, "StartMenu"},
        {"expect-scene Win\n", 2, "StartMenu"},
        {"click Nowhere/Button\n", 2, "StartMenu"},
        {"load Level (81)\n", 2, "StartMenu"},
        {"teleport 1 2\n", 2, "StartMenu"},
    };
    for (const auto& c : cases) {
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << c.script;
        const auto run =
            RunGame("--headless --data-dir " + dir.string() + " --script " + script.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_EQ(LastLine(run.out)["scene"], c.finalScene) << c.script;
    }
}

TEST_F(HeadlessRunTest, MenusLeadToTheOpenLevelsOnly) {
    struct Case {
        const char* script;
        int exitCode;
        const char* finalScene;
    };
    const Case cases[] = {
        {"click Canvas/JourneyButton\nframes 2\nclick Canvas/Levels/Level (1)\nframes 2\n", 0,
         "Level (1)"},
        // Level 2 opens only once level 1 is won.
        {"click Canvas/JourneyButton\nframes 2\nclick Canvas/Levels/Level (2)\n", 2, "LevelsMenu"},
        {"load LevelsMenu\nclick Canvas/BackButton\nframes 2\n", 0, "StartMenu"},
    };
    for (const auto& c : cases) {
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << c.script;
        const auto run =
            RunGame("--headless --data-dir " + dir.string() + " --script " + script.string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_EQ(LastLine(run.out)["scene"], c.finalScene) << c.script;
    }
}

TEST_F(HeadlessRunTest, LevelOptionStartsThatLevelScene) {
    const auto run = RunGame("--headless --level 12 --seconds 0.5 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(LastLine(run.out)["scene"], "Level (12)");
}

TEST_F(HeadlessRunTest, BadCommandLinesAreErrors) {
    for (const char* args :
         {"--headless --level 0", "--headless --duel impossible", "--headless --seconds soon",
          "--headless --frobnicate", "--headless --scene Nowhere"}) {
        EXPECT_EQ(RunGame(std::string(args) + " --data-dir " + dir.string()).exitCode, 2) << args;
    }
}

TEST_F(HeadlessRunTest, PrintPrefsShowsTheStore) {
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "print-prefs\n";
    const auto run =
        RunGame("--headless --data-dir " + dir.string() + " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0);
    // Every printed line is JSON; the last is the summary.
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

}  // namespace
