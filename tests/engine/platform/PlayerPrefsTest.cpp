#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "purlocat-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Captures log lines so a test can check that a failure was reported.
class LogCapture {
  public:
    LogCapture() {
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    std::string All() const {
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    std::vector<std::string> lines;
};

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    TempFolder folder;
};

std::string SchemaOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='prefs'", -1,
                       &statement, nullptr);
    std::string sql;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sql;
}

void ExecuteOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST_F(PlayerPrefsTest, SqliteFileHasTheDocumentedTable) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("lives", 3);
    EXPECT_EQ(SchemaOf(folder.path / "prefs.sqlite3"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value NOT NULL)");
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("lives", -7);
    PlayerPrefs::SetFloat("levelBestTime_3", 12.375f);
    PlayerPrefs::SetFloat("levelBestTime_4", std::numeric_limits<float>::max());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("playerId", "id with 'quotes'; DROP TABLE prefs; --");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("overwritten", 1);
    PlayerPrefs::SetString("overwritten", "now text");
    // Drop every handle, as a restart would.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("lives"));

    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    EXPECT_EQ(PlayerPrefs::GetInt("lives", 5), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("levelBestTime_3"), 12.375f);
    EXPECT_EQ(PlayerPrefs::GetFloat("levelBestTime_4"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("playerId"), "id with 'quotes'; DROP TABLE prefs; --");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("overwritten"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten", 9), 9);
}

TEST_F(PlayerPrefsTest, AWriteSurvivesAProcessThatDiesRightAfterIt) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::UseFolder(folder.path);
        PlayerPrefs::SetInt("bottles", 1234);
        _exit(0);  // no destructors, no close: as a crash would leave it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    EXPECT_EQ(PlayerPrefs::GetInt("bottles"), 1234);
}

// The same cases over both stores: the facade must not depend on which is installed.
class PlayerPrefsStoreTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
        } else {
            PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        }
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    TempFolder folder;
};

TEST_P(PlayerPrefsStoreTest, TypeMismatchYieldsTheGettersDefault) {
    PlayerPrefs::SetInt("i", 4);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_FALSE(PlayerPrefs::FindString("i").has_value());
    EXPECT_EQ(PlayerPrefs::FindString("s"), "12");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
}

TEST_P(PlayerPrefsStoreTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    ASSERT_EQ(PlayerPrefs::Entries().size(), 1u);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsStoreTest, ::testing::Values(false, true),
                         [](const auto& paramInfo) {
                             return paramInfo.param ? "Sqlite" : "Memory";
                         });

TEST_F(PlayerPrefsTest, UnusableDatabaseFallsBackToMemoryWithAMessage) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> prepare;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const fs::path& dir) {
             std::ofstream(dir / "prefs.sqlite3") << std::string(4096, 'x');
             return dir;
         }},
        {"table of another shape",
         [](const fs::path& dir) {
             ExecuteOn(dir / "prefs.sqlite3", "CREATE TABLE prefs(name TEXT, data BLOB)");
             return dir;
         }},
        {"folder below a file",
         [](const fs::path& dir) {
             std::ofstream(dir / "plain-file") << "x";
             return dir / "plain-file" / "sub";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        const fs::path target = c.prepare(local.path);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::UseFolder(target));
        EXPECT_NE(log.All().find("Preference database unusable"), std::string::npos) << log.All();
        PlayerPrefs::SetInt("lives", 2);
        EXPECT_EQ(PlayerPrefs::GetInt("lives"), 2);
    }
}

TEST_F(PlayerPrefsTest, ReadOnlyFolderIsRefusedWhenRunAsNonRoot) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

namespace {

// A store that accepts writes until told to fail, like a disk that fills up.
class FailingStore : public engine::MemoryPrefsStore {
  public:
    bool Set(const std::string& key, const engine::PrefValue& value) override {
        return !failing && MemoryPrefsStore::Set(key, value);
    }
    bool failing = false;
};

}  // namespace

TEST_F(PlayerPrefsTest, WriteFailureKeepsEveryValueInMemory) {
    auto store = std::make_shared<FailingStore>();
    PlayerPrefs::Use(store);
    PlayerPrefs::SetInt("levelFinished", 12);
    store->failing = true;
    LogCapture log;
    PlayerPrefs::SetInt("bottles", 300);
    EXPECT_EQ(PlayerPrefs::GetInt("levelFinished"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("bottles"), 300);
    EXPECT_NE(log.All().find("cannot be saved"), std::string::npos);
    EXPECT_NE(&PlayerPrefs::Store(), store.get());
}

TEST_F(PlayerPrefsTest, RowNotMatchingItsTypeReadsAsDefault) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("ok", 1);
    PlayerPrefs::Use(nullptr);
    ExecuteOn(folder.path / "prefs.sqlite3",
              "INSERT INTO prefs VALUES('edited', 'int', 'abc'), ('huge', 'int', 9999999999)");
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("edited", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("huge", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
}
