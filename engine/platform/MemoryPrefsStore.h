#pragma once

#include <map>

#include "engine/platform/PrefsStore.h"

namespace engine {

// A store that lives as long as the process: unit tests, and the fallback
// when the database cannot be used.
class MemoryPrefsStore : public PrefsStore {
  public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Apply(const std::vector<PrefChange>& changes) override;
    bool DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> Entries() const override;

  private:
    std::map<std::string, PrefValue> values;
};

}  // namespace engine
