/*
 * Tests the PlayerPrefs facade over its stores: SQLite in a folder, plain memory, and a store that
 * fails on demand. Most cases write through the facade, drop the store with Use(nullptr) and
 * reopen the folder, so that what is read back must come from disk. Others damage, freeze or
 * bypass the database file and check the status, the player notices and the log. Forked children
 * show what remains after a process ends without cleanup. The installed store and the log sink are
 * global, so each test puts them back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsFolder.h"
#include "engine/platform/PrefsTransaction.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the XXXXXX in place with a unique suffix, so it needs a writable string
        // rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "purlocat-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // Entries cannot be removed from a folder without write permission, so the owner's rights
        // are restored first. The error_code overloads keep the destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Captures log lines so a test can check that a failure was reported.
class LogCapture {
  public:
    LogCapture() {
        // The sink points at this object, and there is only one sink. A second LogCapture takes
        // over all further lines, and whichever is destroyed first removes the sink for both.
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
    // Runs before the folder member is destroyed, so the store is dropped while its files still
    // exist.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    TempFolder folder;
};

// Reads the table definition through a separate read-only connection, past the facade. The result
// is empty when there is no such table.
std::string SchemaOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='prefs'", -1,
                       &statement, nullptr);
    std::string sql;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // The column text belongs to the statement, so it is copied into the string before
        // sqlite3_finalize.
        sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return sql;
}

// sqlite3_open creates a missing file, which lets a test build a database from nothing. A failed
// ASSERT here leaves only this helper; the calling test goes on.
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
    // SQLite keeps the definition much as it was written, so this comparison also depends on the
    // spacing of the store's CREATE statement.
    EXPECT_EQ(SchemaOf(folder.path / "prefs.sqlite3"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value NOT NULL)");
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("lives", -7);
    // 12.375 is 12 + 3/8 and so exact in binary, which allows comparing with ==.
    PlayerPrefs::SetFloat("levelBestTime_3", 12.375f);
    PlayerPrefs::SetFloat("levelBestTime_4", std::numeric_limits<float>::max());
    // SQLite turns a bound NaN into NULL, which the NOT NULL value column refuses, so the store
    // has to write NaN in some other form for this to come back.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("playerId", "id with 'quotes'; DROP TABLE prefs; --");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("overwritten", 1);
    // The second write changes the type along with the value: reading the key as an int later
    // yields the default 9, not the old 1.
    PlayerPrefs::SetString("overwritten", "now text");
    // Drop every handle, as a restart would.
    PlayerPrefs::Use(nullptr);
    // With the store dropped the key is gone, so the values read below can only come from the
    // file.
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
    // The child must leave through _exit, otherwise it would return into the test runner and run
    // the remaining tests a second time. Its exit code is 0 even if the write failed; the proof is
    // the value that the parent reads.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::UseFolder(folder.path);
        PlayerPrefs::SetInt("bottles", 1234);
        _exit(0);  // no destructors, no close: as a crash would leave it
    }
    int status = 0;
    // Waiting first makes sure that the child has finished writing before the parent opens the
    // same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    EXPECT_EQ(PlayerPrefs::GetInt("bottles"), 1234);
}

// The same cases over both stores: the facade must not depend on which is installed.
class PlayerPrefsStoreTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The parameter picks the store: true is SQLite in the temporary folder, false is memory.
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
    // The string looks like a number on purpose: GetInt and GetFloat must give their defaults and
    // not parse it.
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    // FindString reports a key of another type as absent, which a caller could not tell from a
    // GetString default.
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
                             // Turns the parameter into a readable suffix, so a failing case is
                             // listed under Memory or Sqlite instead of an index.
                             return paramInfo.param ? "Sqlite" : "Memory";
                         });

namespace {

// Lists the stores that were moved aside. A database can have -wal and -shm companions, which are
// left out so that one damaged store counts once. Folders count too, since one case puts a folder
// in the store's place.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 &&
            name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Runs SQLite's own check over the file. A sound database yields a single row with the text "ok";
// an empty result means that the check gave no row.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Writes `count` rows straight into a new store file, big enough to span many pages.
void FillStore(const fs::path& folder, int count) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder));
    {
        // Gathers all rows into one write instead of one per key. The inner scope ends the
        // transaction before the store is dropped below.
        engine::PrefsTransaction transaction;
        for (int i = 0; i < count; ++i) {
            // Adding 1000 keeps the keys the same length: 400 rows run from key1000 to key1399 and
            // hold 80000 bytes of values.
            PlayerPrefs::SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
        }
    }
    PlayerPrefs::Use(nullptr);
}

}  // namespace

TEST_F(PlayerPrefsTest, DamagedStoreIsMovedAsideAndANewOneTakesTheNextWrites) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // True when part of the old content can be recovered, which adds the checks on the number
        // of entries.
        bool somethingReadable;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const fs::path& dir) {
             std::ofstream(dir / "prefs.sqlite3") << std::string(4096, 'x');
         },
         false},
        {"table of another shape",
         [](const fs::path& dir) {
             ExecuteOn(dir / "prefs.sqlite3", "CREATE TABLE prefs(name TEXT, data BLOB)");
         },
         false},
        {"a folder in its place",
         [](const fs::path& dir) { fs::create_directory(dir / "prefs.sqlite3"); }, false},
        {"truncated file",
         [](const fs::path& dir) {
             FillStore(dir, 400);
             const fs::path file = dir / "prefs.sqlite3";
             // Half the pages are lost while the header at the start stays, so some rows remain
             // readable and others do not.
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        // The damage is done before the log is captured, so lines logged while filling the store
        // cannot satisfy the search for "were damaged".
        c.damage(local.path);
        LogCapture log;
        EXPECT_TRUE(PlayerPrefs::UseFolder(local.path));
        // Recovery ends in a working store on disk, so the status is Saved and not MemoryOnly.
        EXPECT_EQ(PlayerPrefs::Status(), engine::PrefsStatus::Saved);
        EXPECT_NE(log.All().find("were damaged"), std::string::npos) << log.All();
        // The player is told once.
        EXPECT_EQ(PlayerPrefs::TakeNotices(),
                  std::vector<std::string>{engine::PrefsFolder::RECOVERED_NOTICE});
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
        ASSERT_EQ(AsideFiles(local.path).size(), 1u);
        if (c.somethingReadable) {
            // Of the 400 rows, at least one must be recovered and at least one lost; the exact
            // number depends on how the pages are laid out.
            EXPECT_GT(PlayerPrefs::Entries().size(), 0u);
            EXPECT_LT(PlayerPrefs::Entries().size(), 400u);
        }
        PlayerPrefs::SetInt("levelFinished", 7);

        // The next launch finds a sound store with the recovered values and the new write.
        const std::size_t entries = PlayerPrefs::Entries().size();
        PlayerPrefs::Use(nullptr);
        LogCapture again;
        ASSERT_TRUE(PlayerPrefs::UseFolder(local.path));
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty()) << again.All();
        EXPECT_EQ(PlayerPrefs::GetInt("levelFinished"), 7);
        EXPECT_EQ(PlayerPrefs::Entries().size(), entries);
        EXPECT_EQ(IntegrityOf(local.path / "prefs.sqlite3"), "ok");
        // Still one: the second opening found nothing to move aside.
        EXPECT_EQ(AsideFiles(local.path).size(), 1u);
        PlayerPrefs::Use(nullptr);
    }
}

TEST_F(PlayerPrefsTest, NoFolderForTheStoreMeansMemoryAndAMessage) {
    // A folder cannot be created beneath a plain file, whatever the user's rights, so this fails
    // even for root, where removing write permission would not.
    std::ofstream(folder.path / "plain-file") << "x";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::UseFolder(folder.path / "plain-file" / "sub"));
    EXPECT_EQ(PlayerPrefs::Status(), engine::PrefsStatus::MemoryOnly);
    EXPECT_NE(log.All().find("Preference database unusable"), std::string::npos) << log.All();
    EXPECT_EQ(PlayerPrefs::TakeNotices(),
              std::vector<std::string>{engine::PrefsFolder::MEMORY_ONLY_NOTICE});
    // Without a file the facade still works for the rest of the run.
    PlayerPrefs::SetInt("lives", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("lives"), 2);
}

namespace {

// Makes a file immutable (even root cannot write it) for as long as it lives.
class Immutable {
  public:
    explicit Immutable(const fs::path& target) : path(target) {
        // chattr fails without the needed privilege or on file systems that lack the attribute.
        // The outcome is kept in ok, so the test can skip and the destructor undoes only what was
        // done.
        ok = std::system(("chattr +i '" + path.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~Immutable() {
        if (ok) std::system(("chattr -i '" + path.string() + "'").c_str());
    }
    fs::path path;
    bool ok = false;
};

}  // namespace

TEST_F(PlayerPrefsTest, ReadOnlyStoreIsReadAndSaysChangesAreNotKept) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("levelFinished", 12);
    PlayerPrefs::SetString("playerId", "abc");
    PlayerPrefs::Use(nullptr);
    const fs::path file = folder.path / "prefs.sqlite3";
    // Declared in the test body, so it is destroyed before the fixture removes the folder; an
    // immutable file could not be deleted.
    Immutable frozen(file);
    if (!frozen.ok) GTEST_SKIP() << "this file system cannot make a file immutable";

    LogCapture log;
    // False means that changes will not be kept, not that nothing was loaded: the stored values
    // are still read below.
    EXPECT_FALSE(PlayerPrefs::UseFolder(folder.path));
    EXPECT_EQ(PlayerPrefs::Status(), engine::PrefsStatus::ReadOnly);
    EXPECT_EQ(PlayerPrefs::GetInt("levelFinished"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("playerId"), "abc");
    EXPECT_EQ(PlayerPrefs::TakeNotices(),
              std::vector<std::string>{engine::PrefsFolder::READ_ONLY_NOTICE});
    PlayerPrefs::SetInt("levelFinished", 13);
    // The new value is visible during the run although the file cannot take it.
    EXPECT_EQ(PlayerPrefs::GetInt("levelFinished"), 13);
    // A store that cannot be written is not treated as damaged and stays where it is.
    EXPECT_TRUE(AsideFiles(folder.path).empty());
    PlayerPrefs::Use(nullptr);
}

namespace {

// A store that takes changes until told to fail, like a disk that fills up.
class FailingStore : public engine::MemoryPrefsStore {
  public:
    bool Apply(const std::vector<engine::PrefChange>& changes) override {
        // Counted before the failure check, so refused attempts are included.
        ++applies;
        return !failing && MemoryPrefsStore::Apply(changes);
    }
    bool failing = false;
    int applies = 0;
};

}  // namespace

TEST_F(PlayerPrefsTest, AFailedWriteIsRetriedKeptAndSavedWithTheNextOne) {
    auto store = std::make_shared<FailingStore>();
    PlayerPrefs::Use(store);
    PlayerPrefs::SetInt("levelFinished", 12);
    store->failing = true;
    // Forgets the successful write above, so the count below covers only the attempts made for
    // "bottles".
    store->applies = 0;
    LogCapture log;
    PlayerPrefs::SetInt("bottles", 300);
    EXPECT_EQ(store->applies, PlayerPrefs::WRITE_ATTEMPTS);
    // The run keeps every value, and the player hears of it once.
    EXPECT_EQ(PlayerPrefs::GetInt("levelFinished"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("bottles"), 300);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    // The failing store stays installed and is not swapped for a memory one. That is what lets the
    // later write reach it.
    EXPECT_EQ(&PlayerPrefs::Store(), store.get());
    // Asks the store itself: the facade answers 300 from its waiting changes while the store has
    // nothing.
    EXPECT_FALSE(store->Get("bottles").has_value());
    EXPECT_EQ(PlayerPrefs::TakeNotices(), std::vector<std::string>{PlayerPrefs::UNSAVED_NOTICE});
    // This write fails as well, but the player has already been told, so no second notice appears.
    PlayerPrefs::SetInt("hams", 4);
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
    EXPECT_NE(log.All().find("could not be saved"), std::string::npos);

    // The disk has room again: the next write carries the waiting ones along.
    store->failing = false;
    PlayerPrefs::SetInt("peppers", 2);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(std::get<int>(*store->Get("bottles")), 300);
    EXPECT_EQ(std::get<int>(*store->Get("hams")), 4);
    EXPECT_EQ(std::get<int>(*store->Get("peppers")), 2);
}

TEST_F(PlayerPrefsTest, ATransactionStoresAllItsWritesOrNone) {
    auto store = std::make_shared<FailingStore>();
    PlayerPrefs::Use(store);
    {
        engine::PrefsTransaction win;
        PlayerPrefs::SetInt("levelFinished", 6);
        {
            engine::PrefsTransaction stars;  // nested: still one write
            PlayerPrefs::SetInt("levelsStars6", 3);
            PlayerPrefs::SetInt("totalStars", 3);
        }
        // The inner transaction has ended here, yet nothing has reached the store: only the end of
        // the outermost one writes.
        EXPECT_EQ(store->applies, 0);
        EXPECT_EQ(PlayerPrefs::GetInt("totalStars"), 3);  // reads see the gathered writes
        // The key was never set. Deleting it is harmless and adds no entry, so the store ends with
        // the three values set above.
        PlayerPrefs::DeleteKey("levelForcedQuit");
    }
    EXPECT_EQ(store->applies, 1);
    EXPECT_EQ(store->Entries().size(), 3u);
}

TEST_F(PlayerPrefsTest, ATransactionThatNeverEndsLeavesTheFileAsItWas) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("totalStars", 1);
    // A SQLite connection must not be carried across fork, so the store is dropped first and each
    // process opens its own.
    PlayerPrefs::Use(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::UseFolder(folder.path);
        // Allocated with new and never deleted, so its destructor, which would end the
        // transaction, does not run.
        auto* win = new engine::PrefsTransaction();  // the process dies inside it
        (void)win;
        PlayerPrefs::SetInt("levelsStars1", 3);
        PlayerPrefs::SetInt("totalStars", 3);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    // The value from before the transaction remains, and neither of the child's two writes shows
    // up.
    EXPECT_EQ(PlayerPrefs::GetInt("totalStars"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsStars1"));
}

TEST_F(PlayerPrefsTest, RowNotMatchingItsTypeReadsAsDefault) {
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    PlayerPrefs::SetInt("ok", 1);
    PlayerPrefs::Use(nullptr);
    // The CHECK constraint limits the type column but does not compare it with the value, so both
    // rows are accepted. 'abc' is no number, and 9999999999 exceeds the largest 32-bit int,
    // 2147483647.
    ExecuteOn(folder.path / "prefs.sqlite3",
              "INSERT INTO prefs VALUES('edited', 'int', 'abc'), ('huge', 'int', 9999999999)");
    ASSERT_TRUE(PlayerPrefs::UseFolder(folder.path));
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("edited", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("huge", 5), 5);
    // Bad rows affect only their own keys; the row beside them still reads normally.
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
}
