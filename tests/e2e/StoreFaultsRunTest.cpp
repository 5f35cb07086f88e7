// Whole runs on a preference store that is damaged, read-only or holds values
// no run of the game would write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/PrefsFolder.h"
#include "tests/e2e/GameRun.h"

namespace {

using e2e::LastLine;
using e2e::ReadStore;
using e2e::RunGame;

namespace fs = std::filesystem;

// Each test puts its own prefs.sqlite3 into the folder before the game starts, then judges the run
// by its printed lines or by the store it leaves.
class StoreFaultsRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("purlocat-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // An immutable file cannot be deleted, so the flag must go before remove_all. This runs
        // after each test; where there is no flag or no file, the error text is dropped and the
        // status ignored.
        std::system(("chattr -i '" + (dir / "prefs.sqlite3").string() + "' 2>/dev/null").c_str());
        fs::remove_all(dir);
    }
    // The texts on screen after the scene has run a few frames.
    std::string TextsOf(const std::string& scene) {
        const fs::path script = dir / "texts.txt";
        // A second: the levels map shows a new rank after half of one.
        std::ofstream(script) << "frames 3\nwait 1\nprint-texts\n";
        // Only the output is returned, not the exit code, so callers print it when a text they
        // look for is missing.
        return RunGame("--headless --scene " + scene + " --data-dir " + dir.string() +
                       " --script " + script.string())
            .out;
    }
    // Creates the table if needed and runs the given SQL on it. The CHECK limits the type label
    // alone: the value column has no declared type, so SQLite keeps text even under 'float' or
    // 'int'.
    void SetPrefs(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT "
                               "NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    fs::path dir;
};

TEST_F(StoreFaultsRunTest, ADamagedStoreIsPutAsideTheBannerSaysSoAndTheNextWinIsKept) {
    // These bytes lack the header that starts each SQLite database, so the file cannot be opened
    // as one.
    std::ofstream(dir / "prefs.sqlite3") << std::string(10000, '\x5a');
    const std::string texts = TextsOf("StartMenu");
    EXPECT_NE(texts.find(engine::PrefsFolder::RECOVERED_NOTICE), std::string::npos) << texts;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The comparison adds 1 for each file name that carries the marker.
        aside += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    EXPECT_GE(aside, 1);
    // Told once: the next run finds a sound store.
    EXPECT_EQ(TextsOf("StartMenu").find(engine::PrefsFolder::RECOVERED_NOTICE), std::string::npos);

    // A win on the replaced store shows that it takes new progress.
    const auto run = RunGame("--headless --level 1 --bot --seed 1 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto prefs = ReadStore(dir / "prefs.sqlite3");
    EXPECT_EQ(prefs.at("levelFinished"), "1");
    // Level 1 is the only level won, so its stars are the whole total. at() throws on a missing
    // key, which fails the test too.
    EXPECT_EQ(prefs.at("totalStars"), prefs.at("levelsStars1"));
}

TEST_F(StoreFaultsRunTest, AReadOnlyStoreShowsItsProgressAndSaysChangesAreNotKept) {
    SetPrefs(
        "INSERT INTO prefs VALUES('levelFinished','int',4),('levelsStars2','int',3),"
        "('totalStars','int',3)");
    // Must follow SetPrefs, which could not write afterwards. The flag stops even root, whom plain
    // permission bits would not, but setting it needs privileges and a file system that supports
    // it; otherwise the test is skipped.
    if (std::system(("chattr +i '" + (dir / "prefs.sqlite3").string() + "' 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "this file system cannot make a file immutable";
    }
    const std::string texts = TextsOf("LevelsMenu");
    EXPECT_NE(texts.find(engine::PrefsFolder::READ_ONLY_NOTICE), std::string::npos) << texts;
    // The stored stars are what the map counts.
    EXPECT_NE(texts.find("TotalStarsText\",\"text\":\"3\""), std::string::npos) << texts;
}

TEST_F(StoreFaultsRunTest, ValuesNoRunWouldWriteStillGiveAPlayableGame) {
    // The largest 32-bit int as level and as stars, negative lives, text where an instant or a
    // float belongs, and an id whose first bytes can occur in no UTF-8 text. The JSON check below
    // rejects ill-formed UTF-8, so it also tests how print-prefs writes that id.
    SetPrefs(
        "INSERT INTO prefs VALUES('levelFinished','int',2147483647),"
        "('levelsStars1','int',2147483647),('lives','int',-5),"
        "('lifeLostTime','string','not an instant'),"
        "('levelBestTime_1','float','NaN'),('playerId','string',CAST(x'fffe41' AS TEXT))");
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "frames 3\nprint-prefs\nprint-texts\n";
    const auto run = RunGame("--headless --scene LevelsMenu --data-dir " + dir.string() +
                             " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    // The map opens, and lives count from 0 (with the refill clock running).
    EXPECT_NE(run.out.find("TotalStarsText"), std::string::npos) << run.out;
    const auto livesLine = run.out.find("LivesText\"");
    ASSERT_NE(livesLine, std::string::npos);
    // Compares the rest of the line up to its end, so a longer number that begins with 0 would not
    // pass. The stored -5 shows as 0.
    EXPECT_EQ(run.out.substr(livesLine, run.out.find('\n', livesLine) - livesLine),
              "LivesText\",\"text\":\"0\"}");
}

}  // namespace
