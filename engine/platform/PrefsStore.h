#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PrefValue.h"

namespace engine {

// The storage behind PlayerPrefs. Writes report failure instead of throwing so
// the facade can keep the game running on a failing medium.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const PrefValue& value) = 0;
    virtual bool Delete(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Every entry, ordered by key.
    virtual std::vector<std::pair<std::string, PrefValue>> Entries() const = 0;
    // Durable stores write on every Set; Save is for stores that batch.
    virtual bool Save() { return true; }
};

}  // namespace engine
