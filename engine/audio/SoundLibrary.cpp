/*
 * Maps names to makers and makes each clip lazily. Get finds the entry and, if it holds no clip
 * yet, calls LoadOrMake, which tries the disk cache first when the entry has a version and a
 * folder is set, and otherwise runs the maker. The result is held in the entry, so later calls
 * share it. The entries and the optional cache are process-wide and have no lock here.
 */
#include "engine/audio/SoundLibrary.h"

#include <map>
#include <optional>

#include "engine/audio/ClipCache.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    SoundLibrary::Make make;
    std::shared_ptr<const AudioClip> clip;
    std::string version;  // empty: made anew in every run
};

// The map is built on first use, so registering during static initialisation works in whatever
// order files are initialised. std::less<> lets a string_view be looked up without building a
// string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

std::optional<ClipCache>& Cache() {
    static std::optional<ClipCache> cache;
    return cache;
}

std::shared_ptr<const AudioClip> LoadOrMake(const std::string& name, const Entry& entry) {
    const ClipCache* cache = entry.version.empty() || !Cache() ? nullptr : &*Cache();
    if (cache) {
        if (auto kept = cache->Load(name, entry.version)) return kept;
    }
    auto made = entry.make();
    // A clip named otherwise would come back under the registered name.
    if (cache && made && made->GetName() == name) cache->Store(*made, entry.version);
    return made;
}

}  // namespace

bool SoundLibrary::Register(const std::string& name, Make make) {
    return RegisterCached(name, std::move(make), "");
}

bool SoundLibrary::RegisterCached(const std::string& name, Make make, std::string version) {
    if (!make) {
        Log::Warning("SoundLibrary: clip '" + name + "' has no maker");
        return false;
    }
    // emplace leaves an existing entry untouched and reports false, which is how the first
    // registration wins.
    return Entries().emplace(name, Entry{std::move(make), nullptr, std::move(version)}).second;
}

void SoundLibrary::UseCacheFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Cache().reset();
    } else {
        // This affects clips made from now on; one already held in its entry is not loaded or
        // stored again.
        Cache().emplace(folder);
    }
}

bool SoundLibrary::Contains(std::string_view name) {
    return Entries().find(name) != Entries().end();
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) {
    const auto it = Entries().find(name);
    if (it == Entries().end()) {
        Log::Warning("SoundLibrary: no clip named '" + std::string(name) + "'");
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.clip) {
        // A null result is not remembered as a failure, so the next Get runs the maker again.
        entry.clip = LoadOrMake(it->first, entry);
        if (!entry.clip) Log::Warning("SoundLibrary: clip '" + it->first + "' made nothing");
    }
    return entry.clip;
}

std::vector<std::string> SoundLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) names.push_back(name);
    return names;
}

void SoundLibrary::ResetForTests() {
    Entries().clear();
    Cache().reset();
}

}  // namespace engine
