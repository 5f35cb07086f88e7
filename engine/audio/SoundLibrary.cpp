#include "engine/audio/SoundLibrary.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    SoundLibrary::Make make;
    std::shared_ptr<const AudioClip> clip;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

bool SoundLibrary::Register(const std::string& name, Make make) {
    if (!make) {
        Log::Warning("SoundLibrary: clip '" + name + "' has no maker");
        return false;
    }
    return Entries().emplace(name, Entry{std::move(make), nullptr}).second;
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
        entry.clip = entry.make();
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
}

}  // namespace engine
