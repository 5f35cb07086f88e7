#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in an SQLite file, table
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')),
//         value NOT NULL)
// Every Set is its own transaction with synchronous=FULL, so a write is on disk
// when it returns and a crash never leaves half a write behind.
class SqlitePrefsStore : public PrefsStore {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens or creates the file (and its folder). Returns nullptr and fills
    // `error` when the file cannot be used: unwritable, not a database, damaged,
    // or holding a prefs table of another shape.
    static std::shared_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                  std::string* error = nullptr);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool Delete(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Entries() const override;

    const std::filesystem::path& File() const { return file; }
    // The database's message for the last failed operation.
    const std::string& LastError() const { return lastError; }

  private:
    SqlitePrefsStore(sqlite3* database, std::filesystem::path file);
    bool Prepare(sqlite3_stmt** statement, const char* sql, std::string* error);
    std::optional<PrefValue> ReadRow(sqlite3_stmt* statement, const char* key) const;
    bool Fail(const std::string& what) const;

    sqlite3* database;
    std::filesystem::path file;
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    mutable std::string lastError;
};

}  // namespace engine
