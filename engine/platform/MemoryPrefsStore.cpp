/*
 * Keeps preferences in a sorted map that is never written to disk, and reports success for every
 * change it is given.
 */
#include "engine/platform/MemoryPrefsStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryPrefsStore::Apply(const std::vector<PrefChange>& changes) {
    for (const PrefChange& change : changes) {
        if (change.value) {
            values[change.key] = *change.value;
        } else {
            // A change without a value removes its key; erasing an absent key does nothing.
            values.erase(change.key);
        }
    }
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    values.clear();
    return true;
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefsStore::Entries() const {
    return {values.begin(), values.end()};
}

}  // namespace engine
