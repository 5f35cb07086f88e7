#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PrefValue.h"

namespace engine {

// One change to the store: a value to keep under the key, or none to remove it.
struct PrefChange {
    std::string key;
    std::optional<PrefValue> value;
};

// The storage behind PlayerPrefs. Writes report failure instead of throwing so
// the facade can keep the game running on a failing medium.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    // Stores every change or none of them.
    virtual bool Apply(const std::vector<PrefChange>& changes) = 0;
    virtual bool DeleteAll() = 0;
    // Every entry, ordered by key.
    virtual std::vector<std::pair<std::string, PrefValue>> Entries() const = 0;
    // Whether the last failure means the medium holds a damaged store, so that
    // retrying the same write can never succeed.
    virtual bool LastFailureIsDamage() const { return false; }

    bool Set(const std::string& key, const PrefValue& value) { return Apply({{key, value}}); }
    bool Delete(const std::string& key) { return Apply({{key, std::nullopt}}); }
};

}  // namespace engine
