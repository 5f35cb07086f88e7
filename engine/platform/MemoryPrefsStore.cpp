#include "engine/platform/MemoryPrefsStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryPrefsStore::Set(const std::string& key, const PrefValue& value) {
    values[key] = value;
    return true;
}

bool MemoryPrefsStore::Delete(const std::string& key) {
    values.erase(key);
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
