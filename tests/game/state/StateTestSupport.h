#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/state/CustomPlayerPrefs.h"

namespace state_test {

// A memory store that counts reads per key, to tell a cache hit from a store read.
class CountingStore : public engine::MemoryPrefsStore {
  public:
    std::optional<engine::PrefValue> Get(const std::string& key) const override {
        ++reads[key];
        return MemoryPrefsStore::Get(key);
    }
    bool Apply(const std::vector<engine::PrefChange>& changes) override {
        ++applies;
        return MemoryPrefsStore::Apply(changes);
    }
    mutable std::map<std::string, int> reads;
    // Transactions the store was given.
    int applies = 0;
};

// 2025-01-01 00:00:00 UTC.
inline const engine::Clock::TimePoint NEW_YEAR_2025{std::chrono::seconds(1735689600)};

// A fresh install: empty store, empty caches, a clock that only moves when told,
// and log lines collected instead of printed.
class PrefsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::make_shared<CountingStore>();
        engine::PlayerPrefs::Use(store);
        CustomPlayerPrefs::ResetCachesForTests();
        clock = std::make_shared<engine::ManualClock>(NEW_YEAR_2025);
        engine::Clock::Install(clock);
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Clock::Install(nullptr);
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
    }
    // As after a restart: the caches are gone, the store is kept.
    void Restart() {
        CustomPlayerPrefs::ResetCachesForTests();
        store->reads.clear();
    }

    std::shared_ptr<CountingStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::vector<std::string> logLines;
};

}  // namespace state_test
