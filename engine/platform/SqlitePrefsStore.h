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
// Every Apply is one transaction with synchronous=FULL, so its changes are on
// disk when it returns, and a crash leaves all of them or none behind.
class SqlitePrefsStore : public PrefsStore {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Why Open refused a file.
    enum class Problem {
        None,
        ReadOnly,     // it can be read but not written
        Damaged,      // not a preference database, or a damaged one: nothing will fix it in place
        Unavailable,  // the folder or the file cannot be reached, or another process holds it
    };

    // Opens or creates the file (and its folder) for reading and writing.
    // Returns nullptr, fills `error` and says why in `problem` when it cannot.
    static std::shared_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                  std::string* error = nullptr,
                                                  Problem* problem = nullptr);
    // Every entry that can still be read from a file Open refused, without
    // writing to it: rows that do not fit their type are left out, and reading
    // stops at the first damaged page.
    static std::vector<std::pair<std::string, PrefValue>> Salvage(
        const std::filesystem::path& file);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Apply(const std::vector<PrefChange>& changes) override;
    bool DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Entries() const override;
    bool LastFailureIsDamage() const override;

    const std::filesystem::path& File() const { return file; }
    // The database's message for the last failed operation.
    const std::string& LastError() const { return lastError; }

  private:
    SqlitePrefsStore(sqlite3* database, std::filesystem::path file);
    bool Prepare(sqlite3_stmt** statement, const char* sql, std::string* error);
    bool Step(sqlite3_stmt* statement, const PrefChange& change);
    bool Fail(const std::string& what) const;

    sqlite3* database;
    std::filesystem::path file;
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteOne = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    mutable std::string lastError;
    mutable int lastCode = 0;
};

}  // namespace engine
