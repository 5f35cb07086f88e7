// Duels played by the bot through the executable: the result line and the
// stars a won duel adds to the stored total.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

TEST(DuelRunTest, AWonDuelAddsItsDifficultysStarsToTheTotal) {
    struct Case {
        const char* difficulty;
        int stars;
    };
    // Each difficulty plays a whole duel of its own; the trace names the difficulty in a failure
    // message, as both cases share the same checks.
    for (const Case c : {Case{"hard", 3}, Case{"easy", 1}}) {
        SCOPED_TRACE(c.difficulty);
        // The process id and the difficulty keep the folders of parallel runs and of the two cases
        // apart. Clearing the folder first makes the stored total start from nothing, so it must
        // equal the stars of this one duel.
        const fs::path dir = fs::temp_directory_path() /
                             ("purlocat-duel-" + std::to_string(::getpid()) + "-" + c.difficulty);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto run = e2e::RunGame(std::string("--headless --duel ") + c.difficulty +
                                      " --bot --seed 2 --data-dir " + dir.string());
        const auto summary = e2e::LastLine(run.out);
        ASSERT_TRUE(summary.is_object()) << run.out;
        EXPECT_EQ(summary["duel"], c.difficulty);
        EXPECT_GE(summary["level"].get<int>(), 1);
        EXPECT_LE(summary["level"].get<int>(), 80);
        const std::string result = summary["result"];
        const int mine = summary["bottles"], rival = summary["rivalBottles"];
        EXPECT_EQ(result, mine > rival ? "win" : mine == rival ? "tie" : "loss");
        // A tie counts as a success: it exits with 0 and still earns the stars, so a tied hard
        // duel adds 3.
        EXPECT_EQ(run.exitCode, result == "loss" ? 1 : 0);
        const int added = result == "loss" ? 0 : c.stars;
        EXPECT_EQ(summary["stars"], added);
        const auto prefs = e2e::ReadStore(dir / "prefs.sqlite3");
        // A lost duel may leave no row for the total, which reads as "0" here; at() would throw on
        // the missing key.
        EXPECT_EQ(prefs.count("totalStars") ? prefs.at("totalStars") : "0", std::to_string(added));
        EXPECT_EQ(prefs.count("levelFinished"), 0u) << "a duel is no journey progress";
        fs::remove_all(dir);
    }
}

}  // namespace
