/*
 * Turns a folder into a usable preference store whatever state its database is in. Open tries the
 * database first and chooses a fallback by the problem reported: memory filled with the readable
 * values for a read-only file, Recover for a damaged one, empty memory for the rest. Recover reads
 * what it can, moves the file aside and fills a new database, and falls back to memory with the
 * same values when a step fails.
 */
#include "engine/platform/PrefsFolder.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace engine {

namespace {

using Entries = std::vector<std::pair<std::string, PrefValue>>;

// SQLite appends these to the database name for its write-ahead log, shared-memory index and
// rollback journal.
constexpr const char* JOURNAL_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::vector<PrefChange> AsChanges(const Entries& entries) {
    std::vector<PrefChange> changes;
    changes.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        changes.push_back({key, value});
    }
    return changes;
}

std::shared_ptr<PrefsStore> MemoryWith(const Entries& entries) {
    auto memory = std::make_shared<MemoryPrefsStore>();
    memory->Apply(AsChanges(entries));
    return memory;
}

PrefsOpening InMemory(const Entries& entries, const std::string& reason) {
    Log::Error("Preference database unusable (" + reason +
               "); this run keeps preferences in memory only");
    return {MemoryWith(entries), PrefsStatus::MemoryOnly, PrefsFolder::MEMORY_ONLY_NOTICE};
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The stamp takes 15 characters and a terminator, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path named = file;
    // This extends the file name itself, where the slash operator would add a path component:
    // prefs.sqlite3 with -wal becomes prefs.sqlite3-wal.
    named += suffix;
    return named;
}

PrefsOpening Recover(const std::filesystem::path& file, const std::string& damage) {
    // The values are read before the file is moved, while it still has its name and journals. The
    // new database and each memory fallback below are filled from them.
    const Entries salvaged = SqlitePrefsStore::Salvage(file);
    std::string error;
    const std::filesystem::path aside = PrefsFolder::MoveAside(file, &error);
    if (aside.empty()) {
        return InMemory(salvaged, damage + "; it cannot be moved aside: " + error);
    }
    SqlitePrefsStore::Problem problem = SqlitePrefsStore::Problem::None;
    // The move has freed the name, so this opens a new database instead of the damaged one.
    std::shared_ptr<SqlitePrefsStore> fresh = SqlitePrefsStore::Open(file, &error, &problem);
    if (!fresh) {
        return InMemory(salvaged, damage + "; no new database can be made: " + error);
    }
    if (!fresh->Apply(AsChanges(salvaged))) {
        return InMemory(salvaged, damage + "; the new database refused the recovered values");
    }
    Log::Warning("Preferences at " + file.string() + " were damaged (" + damage +
                 "); the file was moved to " + aside.string() + " and " +
                 std::to_string(salvaged.size()) + " readable values carried into a new one");
    return {fresh, PrefsStatus::Saved, PrefsFolder::RECOVERED_NOTICE};
}

}  // namespace

PrefsOpening PrefsFolder::Open(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / SqlitePrefsStore::FILE_NAME;
    std::string error;
    SqlitePrefsStore::Problem problem = SqlitePrefsStore::Problem::None;
    if (std::shared_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(file, &error, &problem)) {
        return {store, PrefsStatus::Saved, ""};
    }
    switch (problem) {
        case SqlitePrefsStore::Problem::ReadOnly: {
            const Entries entries = SqlitePrefsStore::Salvage(file);
            Log::Warning("Preferences at " + file.string() + " cannot be written (" + error +
                         "); read " + std::to_string(entries.size()) +
                         " values, changes made in this run will not be kept");
            return {MemoryWith(entries), PrefsStatus::ReadOnly, READ_ONLY_NOTICE};
        }
        case SqlitePrefsStore::Problem::Damaged:
            return Recover(file, error);
        default:
            // For other problems nothing is read from the file, so the memory store starts empty.
            return InMemory({}, error);
    }
}

std::filesystem::path PrefsFolder::MoveAside(const std::filesystem::path& file,
                                             std::string* error) {
    const std::string stamp = ".damaged-" + UtcStamp();
    std::filesystem::path aside = WithSuffix(file, stamp);
    std::error_code failure;
    // The link itself is examined, not its target, so a dangling link also counts as a taken name.
    // The plain stamp is tried first, then -2, -3 and so on up to -1000 before giving up.
    for (int number = 2; std::filesystem::symlink_status(aside, failure).type() !=
                         std::filesystem::file_type::not_found;
         ++number) {
        if (number > 1000) {
            *error = "no free name beside " + file.string();
            return {};
        }
        aside = WithSuffix(file, stamp + "-" + std::to_string(number));
    }
    std::filesystem::rename(file, aside, failure);
    if (failure) {
        *error = failure.message();
        return {};
    }
    // The journals belong to the damaged file: left here, a new database could
    // take them for its own.
    for (const char* suffix : JOURNAL_SUFFIXES) {
        const std::filesystem::path journal = WithSuffix(file, suffix);
        if (std::filesystem::exists(journal, failure)) {
            // The journal follows the database to its new name plus the same suffix, so SQLite can
            // still match the two.
            std::filesystem::rename(journal, WithSuffix(aside, suffix), failure);
            if (failure) {
                // A journal that cannot be renamed is deleted instead, giving up its content to
                // keep it away from the new database.
                std::filesystem::remove(journal, failure);
            }
        }
    }
    return aside;
}

}  // namespace engine
