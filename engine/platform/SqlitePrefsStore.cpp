/*
 * Keeps preferences in one SQLite table and recovers what it can from a damaged file. Open checks
 * the file, creates the table, prepares the statements the store reuses for its lifetime and
 * proves that writing works; a failure comes back as a Problem with a text. Get, Apply, DeleteAll
 * and Entries then run those statements, and their errors go through Fail, whose stored code
 * LastFailureIsDamage judges. Salvage needs no open store: it tries gentler reads first and ends
 * with a patched copy in memory.
 */
#include "engine/platform/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `value` has no declared type, so SQLite stores numbers and texts as they were bound, and ReadRow
// can compare the storage with `type`. The table keeps its rowid, which ReadRowByRow searches by.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";
// The column order is fixed: ReadRow takes 0 and 1 by number, and ReadRows takes the key from 2.
constexpr const char* SELECT_ALL = "SELECT type, value, key FROM prefs ORDER BY key";
// The table in its own order: a salvage must not depend on the key index,
// which may be what is damaged.
constexpr const char* SCAN_ALL = "SELECT type, value, key FROM prefs";
// SQLite turns a bound NaN into NULL, which the table refuses; it is kept as this text.
constexpr const char* NAN_TEXT = "NaN";

// Resets a statement on every path out of an operation.
class StatementScope {
  public:
    explicit StatementScope(sqlite3_stmt* prepared) : statement(prepared) {}
    ~StatementScope() {
        // A SELECT that is not reset keeps its read transaction open, and a statement must be
        // reset before it can be bound again.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

  private:
    // Borrowed; the store's destructor finalizes it.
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
    // The message is SQLite's own allocation, so it is copied out above and freed here; freeing
    // null does nothing.
    sqlite3_free(message);
    return false;
}

bool IsDamageCode(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs the quick integrity check; `damaged` tells a damaged file from one that
// could not be read at all (locked, unreadable).
bool QuickCheckPasses(sqlite3* database, std::string* error, bool* damaged) {
    sqlite3_stmt* statement = nullptr;
    *damaged = false;
    if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(database);
        *damaged = IsDamageCode(sqlite3_extended_errcode(database));
        return false;
    }
    bool ok = false;
    // A sound database gives the single row "ok". Otherwise the rows describe problems, and the
    // first is enough for the error text.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        ok = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok) {
            *error = std::string("integrity check failed: ") +
                     (text != nullptr ? reinterpret_cast<const char*>(text) : "");
            *damaged = true;
        }
    } else {
        *error = sqlite3_errmsg(database);
        *damaged = IsDamageCode(sqlite3_extended_errcode(database));
    }
    sqlite3_finalize(statement);
    return ok;
}

// Reads columns 0 (type) and 1 (value). A row whose value does not fit its type
// (an edited or damaged file) reads as absent, so the getter's default applies.
std::optional<PrefValue> ReadRow(sqlite3_stmt* statement, const std::string& key) {
    const unsigned char* typeText = sqlite3_column_text(statement, 0);
    const std::string type = typeText != nullptr ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(statement, 1);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        // SQLite integers have 64 bits; one outside int's range falls through to the warning
        // instead of being cut to a wrong number.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return PrefValue{static_cast<int>(value)};
        }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // An integer is accepted too, as an edited file may hold 2 where 2.0 was meant; SQLite
        // converts it here.
        const double value = sqlite3_column_double(statement, 1);
        // Beyond a float's range the cast would be undefined: such a row is damage.
        if (!(std::fabs(value) > std::numeric_limits<float>::max())) {
            return PrefValue{static_cast<float>(value)};
        }
    } else if (type == "float" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (text != nullptr && std::string(text) == NAN_TEXT) {
            return PrefValue{std::numeric_limits<float>::quiet_NaN()};
        }
    } else if (type == "string" && storage != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // Asked for after the text, because fetching the text may convert the value and change its
        // size. The explicit length keeps zero bytes inside the string.
        const int size = sqlite3_column_bytes(statement, 1);
        return PrefValue{std::string(text != nullptr ? text : "", static_cast<std::size_t>(size))};
    }
    Log::Warning("Preference \"" + key + "\" holds a value that is not a valid " + type +
                 "; reading it as absent");
    return std::nullopt;
}

// Runs SELECT_ALL (type, value, key) and keeps every readable row; `complete`
// says whether the table was read to its end.
std::vector<std::pair<std::string, PrefValue>> ReadRows(sqlite3_stmt* statement, bool* complete) {
    std::vector<std::pair<std::string, PrefValue>> entries;
    int step = SQLITE_ROW;
    // Ends at SQLITE_DONE or at the first error. Rows read before an error are still returned, and
    // a row that ReadRow rejects is left out without making the read incomplete.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        const int size = sqlite3_column_bytes(statement, 2);
        const std::string name(key != nullptr ? key : "", static_cast<std::size_t>(size));
        if (auto value = ReadRow(statement, name)) {
            entries.emplace_back(name, std::move(*value));
        }
    }
    *complete = step == SQLITE_DONE;
    return entries;
}

// A file name as an SQLite URI path, every byte that could end it escaped.
std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Taken as unsigned so that isalnum is defined for every byte and %02X prints exactly two
    // digits, which with the percent sign and the terminator fill the four characters.
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            // A space becomes %20 and a question mark %3F, so a file name cannot begin the query
            // part that Salvage appends.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

std::vector<std::pair<std::string, PrefValue>> ReadWithoutWriting(const std::string& uri,
                                                                  bool* complete) {
    *complete = false;
    sqlite3* database = nullptr;
    std::vector<std::pair<std::string, PrefValue>> entries;
    // SQLITE_OPEN_URI makes SQLite take `mode` and `immutable` from the name; the read-only flag
    // keeps a missing file from being created.
    if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, SCAN_ALL, -1, &statement, nullptr) == SQLITE_OK) {
            entries = ReadRows(statement, complete);
        }
        sqlite3_finalize(statement);
    }
    // Needed after a failed open as well, which usually still leaves a handle; closing null is
    // harmless.
    sqlite3_close(database);
    return entries;
}

// A damaged file is read from a copy in memory: SQLite refuses a file shorter
// than its header says, but reads the intact pages of one padded with zeros.
constexpr std::size_t MAX_SALVAGE_BYTES = 64u << 20;
// Rows are looked up one by one past damaged pages; this many misses in a row
// end the search, and the search never runs longer than MAX_ROW_PROBES.
constexpr sqlite3_int64 MISSES_TO_GIVE_UP = 1024;
constexpr sqlite3_int64 MAX_ROW_PROBES = 1 << 20;

// Returns the file's bytes with the header adjusted for reading in memory, or nothing if the file
// cannot be opened or is too short to have a header.
std::vector<unsigned char> PaddedCopy(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    std::FILE* input = std::fopen(file.c_str(), "rb");
    if (input == nullptr) {
        return bytes;
    }
    unsigned char chunk[1 << 16];
    std::size_t got = 0;
    // Stops before a chunk that would pass the limit, so of a larger file only the first 64 MiB
    // are copied.
    while ((got = std::fread(chunk, 1, sizeof chunk, input)) > 0 &&
           bytes.size() + got <= MAX_SALVAGE_BYTES) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(input);
    // An SQLite header takes 100 bytes, and the fixed offsets below rely on it being there.
    if (bytes.size() < 100) {
        return {};
    }
    // A copy in memory has no WAL: read it as a rollback-journal file.
    bytes[18] = 1;
    // Bytes 18 and 19 are the write and read versions of the format, where 2 stands for WAL.
    bytes[19] = 1;
    // Header: page size at 16 (big-endian, 1 meaning 65536), page count at 28.
    std::size_t pageSize = (static_cast<std::size_t>(bytes[16]) << 8) | bytes[17];
    if (pageSize == 1) {
        pageSize = 65536;
    }
    // Bytes 0, 0, 1, 2 give 258 pages. At 4096 bytes a page that is 1056768 bytes, so a copy cut
    // to 1000000 gains 56768 zeros.
    const std::size_t pages = (static_cast<std::size_t>(bytes[28]) << 24) |
                              (static_cast<std::size_t>(bytes[29]) << 16) |
                              (static_cast<std::size_t>(bytes[30]) << 8) | bytes[31];
    // The header may itself be damaged. Comparing by division bounds the page count before the
    // multiplication, so a wild number can neither overflow nor cause a huge allocation; the copy
    // then stays as long as it was.
    if (pageSize >= 512 && pages > 0 && pages <= MAX_SALVAGE_BYTES / pageSize &&
        pages * pageSize > bytes.size()) {
        bytes.resize(pages * pageSize, 0);
    }
    return bytes;
}

std::vector<std::pair<std::string, PrefValue>> ReadRowByRow(sqlite3* database) {
    std::vector<std::pair<std::string, PrefValue>> entries;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT type, value, key FROM prefs WHERE rowid = ?1", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return entries;
    }
    sqlite3_int64 misses = 0;
    // Each lookup descends the table's tree by itself, so a damaged page costs only the rows
    // reached through it. A plain scan would stop there.
    for (sqlite3_int64 row = 1; row <= MAX_ROW_PROBES && misses < MISSES_TO_GIVE_UP; ++row) {
        sqlite3_bind_int64(statement, 1, row);
        bool complete = false;
        auto found = ReadRows(statement, &complete);
        // Without the reset the next bind would be refused.
        sqlite3_reset(statement);
        // If rows 51 to 200 are lost, misses climbs to 150 and row 201 sets it back to 0. An
        // absent row, an invalid one and a damaged page all count as a miss.
        misses = found.empty() ? misses + 1 : 0;
        for (auto& entry : found) {
            entries.push_back(std::move(entry));
        }
    }
    sqlite3_finalize(statement);
    return entries;
}

std::vector<std::pair<std::string, PrefValue>> ReadFromCopy(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes = PaddedCopy(file);
    if (bytes.empty()) {
        return {};
    }
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return {};
    }
    // Has to come from SQLite's allocator: with FREEONCLOSE the buffer belongs to SQLite from the
    // sqlite3_deserialize call on, even if that fails, so it is not freed here.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    std::vector<std::pair<std::string, PrefValue>> entries;
    if (buffer != nullptr) {
        std::copy(bytes.begin(), bytes.end(), buffer);
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        if (sqlite3_deserialize(database, "main", buffer, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            bool complete = false;
            if (sqlite3_prepare_v2(database, SCAN_ALL, -1, &statement, nullptr) == SQLITE_OK) {
                entries = ReadRows(statement, &complete);
            }
            sqlite3_finalize(statement);
            if (!complete) {
                auto rowByRow = ReadRowByRow(database);
                // The two results overlap, so the larger one is kept instead of joining them.
                if (rowByRow.size() > entries.size()) {
                    entries = std::move(rowByRow);
                }
            }
        }
    }
    sqlite3_close(database);
    return entries;
}

}  // namespace

// Gives a store that has proved it can write, or null with `error` and `problem` filled in; either
// pointer may be null. The steps go from cheap to demanding, so the first failure names the most
// basic cause.
std::shared_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file,
                                                         std::string* error, Problem* problem) {
    std::string message;
    auto fail = [&](Problem why, const std::string& what) {
        if (error != nullptr) {
            *error = what;
        }
        if (problem != nullptr) {
            *problem = why;
        }
        return nullptr;
    };
    if (problem != nullptr) {
        *problem = Problem::None;
    }

    std::error_code fileError;
    const std::filesystem::file_status status = std::filesystem::status(file, fileError);
    // A missing file passes, since opening creates it; something else under that name, such as a
    // folder, is refused.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return fail(Problem::Damaged, file.string() + " is not a file");
    }
    // A bare name such as "prefs.db" has no folder to create. A folder that already exists is no
    // error.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), fileError);
        if (fileError) {
            return fail(
                Problem::Unavailable,
                "cannot create folder " + file.parent_path().string() + ": " + fileError.message());
        }
    }

    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it; the text must then come from
        // the code alone.
        message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(opened);
        sqlite3_close(database);
        return fail(Problem::Unavailable, "cannot open " + file.string() + ": " + message);
    }
    // From here the store owns the handle and closes it on every failure.
    std::shared_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(database, file));
    // Set before the first statement, so that a lock held by another connection is waited for up
    // to two seconds instead of failing at once.
    sqlite3_busy_timeout(database, 2000);
    sqlite3_extended_result_codes(database, 1);

    // SQLite opens a write-protected file for reading only and still reports success, so this has
    // to be asked separately.
    if (sqlite3_db_readonly(database, "main") == 1) {
        return fail(Problem::ReadOnly, file.string() + " is read-only");
    }
    bool damaged = false;
    if (!Execute(database, "PRAGMA synchronous=FULL", &message) ||
        !QuickCheckPasses(database, &message, &damaged)) {
        damaged = damaged || IsDamageCode(sqlite3_extended_errcode(database));
        return fail(damaged ? Problem::Damaged : Problem::Unavailable,
                    file.string() + " is not a usable preference database: " + message);
    }
    // IF NOT EXISTS also accepts an existing table with other columns; that shows only when the
    // statements below are prepared.
    if (!Execute(database, SCHEMA, &message)) {
        const int code = sqlite3_extended_errcode(database);
        if ((code & 0xff) == SQLITE_READONLY) {
            return fail(Problem::ReadOnly, file.string() + " cannot be written: " + message);
        }
        return fail(IsDamageCode(code) ? Problem::Damaged : Problem::Unavailable,
                    file.string() + " is not a usable preference database: " + message);
    }
    // Preparing tests the table's shape: a missing column fails, and so does ON CONFLICT(key)
    // where key is not unique. Statements prepared before a failure are finalized by the store's
    // destructor.
    const bool prepared =
        store->Prepare(&store->selectOne, "SELECT type, value FROM prefs WHERE key = ?1",
                       &message) &&
        store->Prepare(&store->upsert,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                       "DO UPDATE SET type = excluded.type, value = excluded.value",
                       &message) &&
        store->Prepare(&store->deleteOne, "DELETE FROM prefs WHERE key = ?1", &message) &&
        store->Prepare(&store->deleteAll, "DELETE FROM prefs", &message) &&
        store->Prepare(&store->selectAll, SELECT_ALL, &message);
    if (!prepared) {
        return fail(Problem::Damaged,
                    file.string() + " holds a prefs table of another shape: " + message);
    }
    // WAL when the folder allows it; the default rollback journal is durable too.
    if (!Execute(database, "PRAGMA journal_mode=WAL", &message)) {
        Log::Warning("Preferences at " + file.string() + " use the rollback journal: " + message);
    }
    // A taken write lock proves the folder lets the journal be written.
    if (!Execute(database, "BEGIN IMMEDIATE", &message)) {
        // CANTOPEN counts as read-only here because the database itself is already open, so what
        // could not be opened is a file beside it.
        const int code = sqlite3_extended_errcode(database);
        return fail((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN
                        ? Problem::ReadOnly
                        : Problem::Unavailable,
                    file.string() + " cannot be written: " + message);
    }
    // Gives the trial lock back; nothing was written under it.
    Execute(database, "ROLLBACK", nullptr);
    return store;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsStore::Salvage(
    const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return {};
    }
    bool complete = false;
    // The normal read comes first because it also sees changes still waiting in a journal. A path
    // "/a b/prefs" is opened as "file:/a%20b/prefs?mode=ro".
    auto entries = ReadWithoutWriting(UriOf(file) + "?mode=ro", &complete);
    if (complete) {
        return entries;
    }
    // A journal that cannot be opened read-only must not hide the file itself.
    auto immutable = ReadWithoutWriting(UriOf(file) + "?immutable=1", &complete);
    // An immutable open takes no locks and ignores the WAL, so even a complete result may lack the
    // latest changes.
    if (complete) {
        return immutable;
    }
    auto copied = ReadFromCopy(file);
    for (auto* other : {&immutable, &copied}) {
        // No attempt reached the end, so the one with the most rows wins; on a tie the earlier
        // attempt stays.
        if (other->size() > entries.size()) {
            entries = std::move(*other);
        }
    }
    return entries;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* openDatabase, std::filesystem::path databaseFile)
    : database(openDatabase), file(std::move(databaseFile)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Statements go before the connection, as sqlite3_close refuses to close while one is left.
    // Finalizing null does nothing, which lets a partly prepared store be destroyed.
    for (sqlite3_stmt* statement : {selectOne, upsert, deleteOne, deleteAll, selectAll}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
}

bool SqlitePrefsStore::Prepare(sqlite3_stmt** statement, const char* sql, std::string* error) {
    // PERSISTENT tells SQLite that the statement will be kept and reused for a long time.
    if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
        SQLITE_OK) {
        return true;
    }
    *error = sqlite3_errmsg(database);
    return false;
}

bool SqlitePrefsStore::Fail(const std::string& what) const {
    // Read before any other call on the connection can replace it. The result is false in every
    // case, so a caller can return Fail(...) directly.
    lastCode = sqlite3_extended_errcode(database);
    lastError = what + ": " + sqlite3_errmsg(database);
    Log::Error("Preferences at " + file.string() + ": " + lastError);
    return false;
}

bool SqlitePrefsStore::LastFailureIsDamage() const {
    // Speaks of the last failure, not the last operation: a success in between does not clear the
    // code.
    return IsDamageCode(lastCode);
}

// None can mean an absent key, a value that does not fit its type or a failed read; only the
// failed read goes through Fail.
std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    StatementScope scope(selectOne);
    sqlite3_bind_text(selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(selectOne);
    if (step == SQLITE_ROW) {
        return ReadRow(selectOne, key);
    }
    if (step != SQLITE_DONE) {
        Fail("cannot read \"" + key + "\"");
    }
    return std::nullopt;
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement, const PrefChange& change) {
    StatementScope scope(statement);
    const std::string& key = change.key;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Callers must pair the statement with the change: upsert for a value, deleteOne for none.
    if (!change.value) {
        // deleteOne binds the key only.
    } else if (const int* number = std::get_if<int>(&*change.value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&*change.value)) {
        sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
        if (std::isnan(*real)) {
            // The type stays "float" while the storage is text, the pair that ReadRow turns back
            // into NaN.
            sqlite3_bind_text(statement, 3, NAN_TEXT, -1, SQLITE_STATIC);
        } else {
            // Every float fits a double exactly, so the cast back in ReadRow restores the same
            // number.
            sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        }
    } else {
        const std::string& text = std::get<std::string>(*change.value);
        sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        return Fail(std::string("cannot ") + (change.value ? "write" : "delete") + " \"" + key +
                    "\"");
    }
    return true;
}

// All changes take effect or none do. They run in order, so for a key given twice the later change
// counts.
bool SqlitePrefsStore::Apply(const std::vector<PrefChange>& changes) {
    if (changes.empty()) {
        return true;
    }
    std::string message;
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before the first
    // change and not halfway through.
    if (!Execute(database, "BEGIN IMMEDIATE", &message)) {
        return Fail("cannot start a transaction");
    }
    bool ok = true;
    for (const PrefChange& change : changes) {
        if (!Step(change.value ? upsert : deleteOne, change)) {
            ok = false;
            break;
        }
    }
    if (ok && !Execute(database, "COMMIT", &message)) {
        ok = Fail("cannot commit " + std::to_string(changes.size()) + " changes");
    }
    // Some errors make SQLite roll back by itself; autocommit is then on again and a second
    // ROLLBACK would fail. Fail has already saved the error, so rolling back cannot hide it.
    if (!ok && sqlite3_get_autocommit(database) == 0) {
        Execute(database, "ROLLBACK", nullptr);
    }
    return ok;
}

bool SqlitePrefsStore::DeleteAll() {
    StatementScope scope(deleteAll);
    // Outside a transaction the statement commits by itself, so here too either every row goes or
    // none does.
    if (sqlite3_step(deleteAll) != SQLITE_DONE) {
        return Fail("cannot delete all preferences");
    }
    return true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefsStore::Entries() const {
    StatementScope scope(selectAll);
    bool complete = false;
    auto entries = ReadRows(selectAll, &complete);
    // The rows read before the error are still returned; the caller learns of the gap only from
    // what Fail records.
    if (!complete) {
        Fail("cannot list preferences");
    }
    return entries;
}

}  // namespace engine
