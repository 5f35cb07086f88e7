/*
 * Answers typed preference reads and queues writes in front of a replaceable store. Each set or
 * delete lands first in a map of unsaved changes, which Flush sends to the store as one batch, at
 * once or when the outermost transaction ends. Reads look in that map before the store, so callers
 * see their own writes even while the store refuses them. All of this shares one process-wide
 * state without a lock, so calls must not overlap between threads.
 */
#include "engine/platform/PlayerPrefs.h"

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PrefsFolder.h"

namespace engine {

namespace {

struct State {
    std::shared_ptr<PrefsStore> store = std::make_shared<MemoryPrefsStore>();
    PrefsStatus status = PrefsStatus::Saved;
    // The folder of a database store, so a store found damaged mid-run can be recovered.
    std::filesystem::path folder;
    // Changes the store has not taken yet: gathered by a transaction, or refused.
    std::map<std::string, std::optional<PrefValue>> unsaved;
    int transactionDepth = 0;
    // Set by the first failed flush and cleared by the next good one or by Use, so a failing disk
    // logs and notifies once instead of at every write.
    bool failing = false;
    std::vector<std::string> notices;
};

State& Current() {
    static State state;
    return state;
}

void Tell(const std::string& notice) {
    if (!notice.empty()) {
        Current().notices.push_back(notice);
    }
}

std::optional<PrefValue> Find(const std::string& key) {
    const State& state = Current();
    const auto pending = state.unsaved.find(key);
    // An entry without a value is a deletion still waiting. It is returned as missing, because
    // falling through to the store would bring the old value back.
    if (pending != state.unsaved.end()) {
        return pending->second;
    }
    return state.store->Get(key);
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    const std::optional<PrefValue> value = Find(key);
    if (!value) {
        return defaultValue;
    }
    // The type must match exactly: an int 3 read as a float gives the default, not 3.0.
    if (const T* typed = std::get_if<T>(&*value)) {
        return *typed;
    }
    return defaultValue;
}

bool ApplyWithRetries(PrefsStore& store, const std::vector<PrefChange>& changes) {
    // Short waits: a busy disk or a brief lock clears; a full one does not,
    // and then the changes wait in memory for the next write.
    constexpr std::chrono::milliseconds WAITS[] = {std::chrono::milliseconds(10),
                                                   std::chrono::milliseconds(50)};
    for (int attempt = 0; attempt < PlayerPrefs::WRITE_ATTEMPTS; ++attempt) {
        if (attempt > 0) {
            // Three attempts wait 10 ms before the second and 50 ms before the third, so a lasting
            // failure holds the caller for at least 60 ms. The cap at index 1 keeps the lookup
            // inside the table if more attempts are allowed.
            std::this_thread::sleep_for(WAITS[std::min<int>(attempt - 1, 1)]);
        }
        if (store.Apply(changes)) {
            return true;
        }
        // Waiting does not mend a damaged file, so the remaining attempts are skipped and Flush
        // can turn to recovery.
        if (store.LastFailureIsDamage()) {
            return false;
        }
    }
    return false;
}

void Install(PrefsOpening opening, const std::filesystem::path& folder) {
    State& state = Current();
    state.store = std::move(opening.store);
    state.status = opening.status;
    // The folder is kept only for a store that saves. Left empty, it stops Flush from trying to
    // recover a store that came from no folder or already fell back to memory.
    state.folder = state.status == PrefsStatus::Saved ? folder : std::filesystem::path();
    Tell(opening.notice);
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

std::optional<std::string> PlayerPrefs::FindString(const std::string& key) {
    std::optional<PrefValue> value = Find(key);
    if (!value || !std::holds_alternative<std::string>(*value)) {
        return std::nullopt;
    }
    return std::get<std::string>(std::move(*value));
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Find(key).has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Write(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    State& state = Current();
    state.unsaved.clear();
    // Deletions are queued key by key instead of calling the store's own DeleteAll, so they join
    // an open transaction and wait in memory like other changes if the store refuses them.
    for (const auto& [key, value] : state.store->Entries()) {
        state.unsaved[key] = std::nullopt;
    }
    if (state.transactionDepth == 0) {
        Flush();
    }
}

void PlayerPrefs::Save() {
    if (Current().transactionDepth == 0) {
        Flush();
    }
}

void PlayerPrefs::Write(const std::string& key, std::optional<PrefValue> value) {
    State& state = Current();
    // A later write to the same key replaces the waiting one, so a batch holds one change per key.
    state.unsaved[key] = std::move(value);
    if (state.transactionDepth == 0) {
        Flush();
    }
}

void PlayerPrefs::BeginTransaction() {
    ++Current().transactionDepth;
}

void PlayerPrefs::EndTransaction() {
    State& state = Current();
    // Only the outermost end writes: at depth 2 the inner end leaves 1 and does nothing, the outer
    // one reaches 0 and flushes.
    if (--state.transactionDepth == 0) {
        Flush();
    }
}

void PlayerPrefs::Flush() {
    State& state = Current();
    if (state.unsaved.empty()) {
        return;
    }
    std::vector<PrefChange> changes;
    changes.reserve(state.unsaved.size());
    for (const auto& [key, value] : state.unsaved) {
        changes.push_back({key, value});
    }
    bool saved = ApplyWithRetries(*state.store, changes);
    if (!saved && state.store->LastFailureIsDamage() && !state.folder.empty()) {
        // The file went bad under us: recover it as at start-up, then the
        // changes go into the new one.
        Log::Error("Preference database damaged while writing; recovering it");
        const std::filesystem::path folder = state.folder;
        state.store = std::make_shared<MemoryPrefsStore>();  // closes the damaged file
        // Install replaces the store, status and folder but leaves the unsaved changes alone, so
        // the same batch can be applied again below. If reopening falls back to memory, that store
        // accepts the batch and the status tells that it does not reach the disk.
        Install(PrefsFolder::Open(folder), folder);
        saved = ApplyWithRetries(*state.store, changes);
    }
    if (saved) {
        state.unsaved.clear();
        if (state.failing) {
            Log::Info("Preferences are saved again");
            state.failing = false;
        }
        return;
    }
    if (!state.failing) {
        state.failing = true;
        Log::Error("Preferences could not be saved (" + std::to_string(changes.size()) +
                   " changes); keeping them in memory and trying again with the next write");
        Tell(UNSAVED_NOTICE);
    }
}

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) {
    State& state = Current();
    // Changes waiting for the previous store are dropped, not carried into the new one.
    state.unsaved.clear();
    state.failing = false;
    state.notices.clear();
    Install(
        {store ? std::move(store) : std::make_shared<MemoryPrefsStore>(), PrefsStatus::Saved, ""},
        {});
}

bool PlayerPrefs::UseFolder(const std::filesystem::path& folder) {
    // Resets the state and lets go of the previous store before the folder is opened.
    Use(nullptr);
    Install(PrefsFolder::Open(folder), folder);
    return Current().status == PrefsStatus::Saved;
}

PrefsStore& PlayerPrefs::Store() {
    return *Current().store;
}

std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::Entries() {
    const State& state = Current();
    std::map<std::string, PrefValue> merged;
    for (auto& [key, value] : state.store->Entries()) {
        merged.emplace(std::move(key), std::move(value));
    }
    // Waiting changes win over stored ones: a store with a=1 and b=2, with a=5 and a deletion of b
    // waiting, lists only a=5.
    for (const auto& [key, value] : state.unsaved) {
        if (value) {
            merged[key] = *value;
        } else {
            merged.erase(key);
        }
    }
    return {merged.begin(), merged.end()};
}

PrefsStatus PlayerPrefs::Status() {
    return Current().status;
}

bool PlayerPrefs::HasUnsavedChanges() {
    return !Current().unsaved.empty();
}

std::vector<std::string> PlayerPrefs::TakeNotices() {
    return std::exchange(Current().notices, {});
}

}  // namespace engine
