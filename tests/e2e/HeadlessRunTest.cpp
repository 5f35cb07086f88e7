/*
 * Starts the executable through the shell with scripts, options and malformed command lines, then
 * checks the exit code, the closing JSON line, the stderr text or the preference file. The fixture
 * gives each test an empty folder that serves as the game's data folder and holds the scripts and
 * settings files written for it. Table-driven tests run the game once per row in that same folder,
 * so whatever one row stores is there for the next. Exit code 2 stands for a refused command line
 * as well as for a script that fails.
 */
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
    // The process id and the test's name make the folder unique, so tests running in parallel
    // don't share a store. Leftovers of an earlier process with the same id are removed before the
    // folder is made.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("purlocat-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // This also runs after a failed ASSERT, which leaves only the test body, so the folder goes
    // either way.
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
    // The file is opened directly because ReadStore gives rows and not the schema. sqlite3_open
    // creates a missing database, so a run that stored nothing passes here and fails at the step
    // below, where no row comes back.
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, hence the copy into a
    // string first.
    const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // SQLite keeps the statement's text much as it was written, so even a changed space or line
    // break in the game's CREATE TABLE fails this comparison.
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
    // A failing command ends the run with 2, yet the closing line still names the scene the game
    // was in. In the second row quit comes before "load Win", so the scene stays StartMenu. Level
    // (81) is one past the last level.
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
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game reads it. Opening it also empties the previous row's script.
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
    // The order of the rows matters little to the store: the first one enters level 1 but doesn't
    // win it, so level 2 is still closed for the second. There the tap opens no dialog, the click
    // on its button finds nothing, and the run ends with 2 on the levels map.
    const Case cases[] = {
        // House 1 stands at (7, 0, 23.9), house 2 at (11.7, 0, 30.4); the play
        // dialog of a tapped open house leads into its level.
        {"click Canvas/JourneyButton\nframes 2\ntap-world 7 1.2 23.88\nframes 2\n"
         "click Canvas/ModalsCanvas/TwoButtonsPopUp/Window/OkButton\nframes 2\n",
         0, "Level (1)"},
        // Level 2 opens only once level 1 is won: no dialog to confirm.
        {"click Canvas/JourneyButton\nframes 2\ntap-world 11.7 1.2 30.4\nframes 2\n"
         "click Canvas/ModalsCanvas/TwoButtonsPopUp/Window/OkButton\n",
         2, "LevelsMenu"},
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

TEST_F(HeadlessRunTest, BadCommandLinesAreErrorsWithAMessage) {
    // The files for the rows below: JSON cut off after a key, a frames command with one argument
    // too many, a frame count in exponent form, and a plain file where a folder is expected.
    std::ofstream(dir / "settings.json") << "{\"serverBaseUrl\": ";
    std::ofstream(dir / "extra.txt") << "frames 2 3\n";
    std::ofstream(dir / "frames.txt") << "frames 1e10\n";
    std::ofstream(dir / "a-file") << "not a folder";
    const std::string d = dir.string();
    struct Case {
        std::string args;
        const char* message;  // a part of what stderr says
    };
    // The number rows cover forms that general number parsers accept but the options refuse: nan,
    // inf, hexadecimal, exponents and fractions. 4294967296 is 2 to the power of 32, one more than
    // a 32-bit unsigned number can hold. /dev/zero never ends, so the game has to refuse it by its
    // kind instead of reading it through.
    const Case cases[] = {
        {"--level 0", "--level expects a level number from 1 to 80, not '0'"},
        {"--level nan", "not 'nan'"},
        {"--level 1e308", "not '1e308'"},
        {"--level 3e9", "not '3e9'"},
        {"--level 0x10", "not '0x10'"},
        {"--level 1.5", "not '1.5'"},
        {"--duel impossible", "--duel expects easy, medium or hard"},
        {"--seconds soon", "--seconds expects seconds"},
        {"--seconds nan", "not 'nan'"},
        {"--seconds inf", "not 'inf'"},
        {"--seconds 1e308", "not '1e308'"},
        {"--seconds -1", "not '-1'"},
        {"--level 3 --bot --seconds nan", "not 'nan'"},
        {"--seed nan", "--seed expects a whole number"},
        {"--seed 1.5", "not '1.5'"},
        {"--seed -1", "not '-1'"},
        {"--seed 4294967296", "not '4294967296'"},
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--scene", "--scene needs a value"},
        {"--scene Nowhere", "no scene 'Nowhere'"},
        {"--screenshot " + d + "/shot.png", "--screenshot needs the window"},
        {"--script " + d, "is a directory"},
        {"--script /dev/zero", "neither a regular file nor a pipe"},
        {"--script " + d + "/missing.txt", "does not exist"},
        {"--script " + d + "/extra.txt", "script line 1: frames: unexpected '3'"},
        {"--script " + d + "/frames.txt", "script line 1: frames: expected a whole number"},
        {"--settings /dev/zero", "neither a regular file nor a pipe"},
        {"--settings " + d + "/missing.json", "does not exist"},
        {"--settings " + d + "/settings.json", "is not a JSON object"},
        {"--data-dir " + d + "/a-file", "is not a folder"},
    };
    for (const Case& c : cases) {
        // A case's own --data-dir comes later, and wins.
        const std::string args = "--headless --data-dir " + d + " " + c.args;
        const auto run = e2e::RunGameForErrors(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // Only a part is searched for, so the wording around it may change without breaking the
        // row.
        EXPECT_NE(run.out.find(c.message), std::string::npos) << args << "\n" << run.out;
    }
}

TEST_F(HeadlessRunTest, WithoutTheWindowScriptAndBotAreRefused) {
    // These rows leave out --headless on purpose, so they can't use the argument prefix of the
    // other tests.
    for (const char* args : {"--script /dev/stdin", "--level 1 --bot"}) {
        const auto run = e2e::RunGameForErrors(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.out.find("needs --headless"), std::string::npos) << run.out;
    }
}

TEST_F(HeadlessRunTest, AScriptCanComeFromAPipe) {
    // The pipe has to stand before the executable, so the command line is built here and not by
    // RunGame. The doubled backslashes reach printf as \n, which it turns into line breaks. A
    // pipeline's status is that of its last command, so the exit code checked is the game's.
    const auto run =
        e2e::RunShell("printf 'frames 2\\nload LevelsMenu\\nexpect-scene LevelsMenu\\n' | " +
                      std::string(PURLOCAT_EXECUTABLE) + " --headless --data-dir " + dir.string() +
                      " --script /dev/stdin 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(LastLine(run.out)["scene"], "LevelsMenu");
}

TEST_F(HeadlessRunTest, TheResultLineGivesStarsOnlyForAWin) {
    std::ofstream(dir / "win.txt") << "load Win\nwait 0.2\n";
    struct Case {
        std::string args;
        const char* scene;
        const char* duel;  // nullptr: no "duel" member
    };
    // Half a second ends the duel before it is decided, so its result is "ok" and not a win, tie
    // or loss. Its scene is left null and goes unchecked.
    const Case cases[] = {
        {"--seconds 0.1", "StartMenu", nullptr},
        {"--level 3 --seconds 0.5", "Level (3)", nullptr},
        // The results screen opened without a win earns nothing.
        {"--script " + (dir / "win.txt").string(), "Win", nullptr},
        {"--duel easy --seconds 0.5", nullptr, "easy"},
    };
    for (const Case& c : cases) {
        const auto run = RunGame("--headless --data-dir " + dir.string() + " " + c.args);
        ASSERT_EQ(run.exitCode, 0) << c.args;
        const auto summary = LastLine(run.out);
        EXPECT_EQ(summary["result"], "ok") << c.args;
        if (c.scene) {
            EXPECT_EQ(summary["scene"], c.scene) << c.args;
        }
        EXPECT_FALSE(summary.contains("stars")) << run.out;
        // Even the run started with --level 3 has no "level" member; the scene name alone tells
        // which level it was.
        EXPECT_FALSE(summary.contains("level")) << run.out;
        EXPECT_EQ(summary.contains("duel"), c.duel != nullptr) << run.out;
        if (c.duel) {
            EXPECT_EQ(summary["duel"], c.duel);
        }
    }
}

TEST_F(HeadlessRunTest, AHeadlessRunPrintsNothingOnStderr) {
    // No sound device is opened, so no audio library speaks either.
    for (const char* args : {"--seconds 1", "--level 1 --seconds 2"}) {
        const auto run =
            e2e::RunGameForErrors("--headless --data-dir " + dir.string() + " " + args);
        EXPECT_EQ(run.exitCode, 0) << args;
        // An exact comparison with the empty string: a single warning from the game or a library
        // it loads fails the test.
        EXPECT_EQ(run.out, "") << args;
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
    // accept() checks the syntax without building a value. An empty line is no JSON and would fail
    // too.
    std::string line;
    while (std::getline(lines, line)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

}  // namespace
