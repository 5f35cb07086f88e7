#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace level_run_test {

// A level definition with the tuning a test needs.
class TestLevel : public Level {
    ENGINE_COMPONENT(TestLevel)
  public:
    float timerSeconds = NO_COUNTDOWN;
    int GetLevel() const override { return 1; }
    std::string GetJokeUrl() const override { return ""; }
    float GetTimerSeconds() const override { return timerSeconds; }
    float GetTwoStarsTime() const override { return 60.0f; }
    float GetThreeStarsTime() const override { return 30.0f; }
};

// A controller without a mode of its own: no timer unless the test starts one.
class BareLevelManager : public LevelManager {
    ENGINE_COMPONENT(BareLevelManager)
  public:
    int retries = 0;
    void Retry() override { ++retries; }
    void Restart() override {}
    void EnableTimer() override {}
};

class LevelRunFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        LevelManager::milkQuantity = LevelManager::DEFAULT_MILK_QUANTITY;
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        Level::SetSingleton(nullptr);
        LevelManager::milkQuantity = LevelManager::DEFAULT_MILK_QUANTITY;
        EngineFixture::TearDown();
    }

    // A level definition in the scene, registered by its creation step.
    static TestLevel* AddLevel() {
        return engine::CreateGameObject("Level")->AddComponent<TestLevel>();
    }
};

}  // namespace level_run_test
