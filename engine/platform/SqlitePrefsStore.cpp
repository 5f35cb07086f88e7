#include "engine/platform/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";
// SQLite turns a bound NaN into NULL, which the table refuses; it is kept as this text.
constexpr const char* NAN_TEXT = "NaN";

// Resets a statement on every path out of an operation.
class StatementScope {
  public:
    explicit StatementScope(sqlite3_stmt* prepared) : statement(prepared) {}
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

  private:
    sqlite3_stmt* statement;
};

bool Execute(sqlite3* database, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    if (error != nullptr) {
        *error = message != nullptr ? message : sqlite3_errmsg(database);
    }
    sqlite3_free(message);
    return false;
}

bool QuickCheckPasses(sqlite3* database, std::string* error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(database);
        return false;
    }
    bool ok = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        ok = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok) {
            *error = std::string("integrity check failed: ") +
                     (text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    } else {
        *error = sqlite3_errmsg(database);
    }
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                         std::string* error) {
    std::string message;
    auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = what;
        }
        return nullptr;
    };

    std::error_code folderError;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), folderError);
        if (folderError) {
            return fail("cannot create folder " + file.parent_path().string() + ": " +
                        folderError.message());
        }
    }

    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(opened);
        sqlite3_close(database);
        return fail("cannot open " + file.string() + ": " + message);
    }
    // From here the store owns the handle and closes it on every failure.
    std::shared_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(database, file));
    sqlite3_busy_timeout(database, 2000);
    sqlite3_extended_result_codes(database, 1);

    if (sqlite3_db_readonly(database, "main") == 1) {
        return fail(file.string() + " is read-only");
    }
    if (!Execute(database, "PRAGMA synchronous=FULL", &message) ||
        !QuickCheckPasses(database, &message) || !Execute(database, SCHEMA, &message)) {
        return fail(file.string() + " is not a usable preference database: " + message);
    }
    // WAL when the folder allows it; the default rollback journal is durable too.
    if (!Execute(database, "PRAGMA journal_mode=WAL", &message)) {
        Log::Warning("Preferences at " + file.string() + " use the rollback journal: " + message);
    }

    const bool prepared =
        store->Prepare(&store->selectOne, "SELECT type, value FROM prefs WHERE key = ?1",
                       &message) &&
        store->Prepare(&store->upsert,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                       &message) &&
        store->Prepare(&store->deleteOne, "DELETE FROM prefs WHERE key = ?1", &message) &&
        store->Prepare(&store->deleteAll, "DELETE FROM prefs", &message) &&
        store->Prepare(&store->selectAll, "SELECT type, value, key FROM prefs ORDER BY key",
                       &message);
    if (!prepared) {
        return fail(file.string() + " holds a prefs table of another shape: " + message);
    }
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* openDatabase, std::filesystem::path databaseFile)
    : database(openDatabase), file(std::move(databaseFile)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    for (sqlite3_stmt* statement : {selectOne, upsert, deleteOne, deleteAll, selectAll}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
}

bool SqlitePrefsStore::Prepare(sqlite3_stmt** statement, const char* sql, std::string* error) {
    if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
        SQLITE_OK) {
        return true;
    }
    *error = sqlite3_errmsg(database);
    return false;
}

bool SqlitePrefsStore::Fail(const std::string& what) const {
    lastError = what + ": " + sqlite3_errmsg(database);
    Log::Error("Preferences at " + file.string() + ": " + lastError);
    return false;
}

// Reads columns 0 (type) and 1 (value). A row whose value does not fit its type
// (an edited or damaged file) reads as absent, so the getter's default applies.
std::optional<PrefValue> SqlitePrefsStore::ReadRow(sqlite3_stmt* statement, const char* key) const {
    const unsigned char* typeText = sqlite3_column_text(statement, 0);
    const std::string type = typeText != nullptr ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(statement, 1);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return PrefValue{static_cast<int>(value)};
        }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return PrefValue{static_cast<float>(sqlite3_column_double(statement, 1))};
    } else if (type == "float" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (text != nullptr && std::string(text) == NAN_TEXT) {
            return PrefValue{std::numeric_limits<float>::quiet_NaN()};
        }
    } else if (type == "string" && storage != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const int size = sqlite3_column_bytes(statement, 1);
        return PrefValue{std::string(text != nullptr ? text : "", static_cast<std::size_t>(size))};
    }
    Log::Warning("Preference \"" + std::string(key) + "\" holds a value that is not a valid " +
                 type + "; reading it as absent");
    return std::nullopt;
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    StatementScope scope(selectOne);
    sqlite3_bind_text(selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(selectOne);
    if (step == SQLITE_ROW) {
        return ReadRow(selectOne, key.c_str());
    }
    if (step != SQLITE_DONE) {
        Fail("cannot read \"" + key + "\"");
    }
    return std::nullopt;
}

bool SqlitePrefsStore::Set(const std::string& key, const PrefValue& value) {
    StatementScope scope(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
        if (std::isnan(*real)) {
            sqlite3_bind_text(upsert, 3, NAN_TEXT, -1, SQLITE_STATIC);
        } else {
            sqlite3_bind_double(upsert, 3, static_cast<double>(*real));
        }
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        return Fail("cannot write \"" + key + "\"");
    }
    return true;
}

bool SqlitePrefsStore::Delete(const std::string& key) {
    StatementScope scope(deleteOne);
    sqlite3_bind_text(deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(deleteOne) != SQLITE_DONE) {
        return Fail("cannot delete \"" + key + "\"");
    }
    return true;
}

bool SqlitePrefsStore::DeleteAll() {
    StatementScope scope(deleteAll);
    if (sqlite3_step(deleteAll) != SQLITE_DONE) {
        return Fail("cannot delete all preferences");
    }
    return true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> entries;
    StatementScope scope(selectAll);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(selectAll)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 2));
        const std::string name = key != nullptr ? key : "";
        if (auto value = ReadRow(selectAll, name.c_str())) {
            entries.emplace_back(name, std::move(*value));
        }
    }
    if (step != SQLITE_DONE) {
        Fail("cannot list preferences");
    }
    return entries;
}

}  // namespace engine
