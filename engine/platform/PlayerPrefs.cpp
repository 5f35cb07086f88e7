#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace engine {

namespace {

std::shared_ptr<PrefsStore>& Installed() {
    static std::shared_ptr<PrefsStore> store = std::make_shared<MemoryPrefsStore>();
    return store;
}

// A store that stopped taking writes is swapped for memory holding what it
// had, so the rest of the run keeps the player's progress.
void FallBackToMemory(const std::string& reason) {
    Log::Error("Preferences cannot be saved (" + reason +
               "); keeping them in memory for the rest of this run");
    auto memory = std::make_shared<MemoryPrefsStore>();
    for (const auto& [key, value] : Installed()->Entries()) {
        memory->Set(key, value);
    }
    Installed() = std::move(memory);
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    const std::optional<PrefValue> value = Installed()->Get(key);
    if (!value) {
        return defaultValue;
    }
    if (const T* typed = std::get_if<T>(&*value)) {
        return *typed;
    }
    return defaultValue;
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
    std::optional<PrefValue> value = Installed()->Get(key);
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

void PlayerPrefs::Write(const std::string& key, const PrefValue& value) {
    if (Installed()->Set(key, value)) {
        return;
    }
    FallBackToMemory("writing \"" + key + "\" failed");
    Installed()->Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Installed()->Get(key).has_value();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (!Installed()->Delete(key)) {
        FallBackToMemory("deleting \"" + key + "\" failed");
        Installed()->Delete(key);
    }
}

void PlayerPrefs::DeleteAll() {
    if (!Installed()->DeleteAll()) {
        FallBackToMemory("deleting all preferences failed");
        Installed()->DeleteAll();
    }
}

void PlayerPrefs::Save() {
    if (!Installed()->Save()) {
        FallBackToMemory("saving failed");
    }
}

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) {
    Installed() = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
}

bool PlayerPrefs::UseFolder(const std::filesystem::path& folder) {
    std::string error;
    auto store = SqlitePrefsStore::Open(folder / SqlitePrefsStore::FILE_NAME, &error);
    if (!store) {
        Log::Error("Preference database unusable (" + error +
                   "); this run keeps preferences in memory only");
        Use(nullptr);
        return false;
    }
    Use(std::move(store));
    return true;
}

PrefsStore& PlayerPrefs::Store() {
    return *Installed();
}

std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::Entries() {
    return Installed()->Entries();
}

}  // namespace engine
