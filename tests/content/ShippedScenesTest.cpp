// Every scene of the build list, loaded as the game loads it, holds what its
// code expects to find there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/services/AdMob.h"
#include "game/services/NotificationsManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PrefabsHolder.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AudioManager.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShippedScenesTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
    }
    void TearDown() override {
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    static std::vector<std::string> BuildList() {
        std::vector<std::string> names;
        for (int i = 0; i < engine::SceneManager::GetSceneCountInBuildSettings(); ++i) {
            const std::string path = engine::SceneManager::GetScenePathByBuildIndex(i);
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }

    // As a fresh process that starts on `scene`: nothing survives from before.
    static void StartOn(const std::string& scene) {
        engine::Engine::Reset();
        LoadNow(scene);
        RunFrames(2);
    }
};

// One live component of the kind in the loaded scenes, kept across loads.
template <class T>
void ExpectOnePersistent(const engine::Ref<T>& singleton, const std::string& where,
                         const char* kind) {
    const T* live = singleton.Get();
    ASSERT_NE(live, nullptr) << where << ": no " << kind;
    EXPECT_EQ(live->GetGameObject().GetScene(), engine::SceneManager::GetPersistentScene())
        << where << ": " << kind << " is not kept across scene loads";
    EXPECT_EQ(engine::FindObjectsOfType<T>(true).size(), 1u) << where << ": " << kind;
}

void ExpectPersistentServices(const std::string& where) {
    ExpectOnePersistent(AdMob::singleton, where, "AdMob");
    ExpectOnePersistent(AudioManager::singleton, where, "AudioManager");
    ExpectOnePersistent(NotificationsManager::singleton, where, "NotificationsManager");
    ExpectOnePersistent(PrefabsHolder::singleton, where, "PrefabsHolder");
}

TEST_F(ShippedScenesTest, WhateverSceneTheGameStartsOnTheServicesExistOnceAndStay) {
    const std::vector<std::string> scenes = BuildList();
    ASSERT_EQ(scenes.size(), 4u + content::LEVEL_COUNT);
    for (const LevelTypeEnum type : {LevelTypeEnum::JOURNEY, LevelTypeEnum::DUEL}) {
        StaticDTO::SetLevelType(type);
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // Duels start on level scenes only.
            if (type == LevelTypeEnum::DUEL && i < 4) continue;
            const std::string where = "starting on " + scenes[i];
            StartOn(scenes[i]);
            ExpectPersistentServices(where);
            const AdMob* placements = AdMob::singleton.Get();

            // The next scene's own copies give way to the first ones.
            LoadNow(scenes[(i + 1) % scenes.size()]);
            RunFrames(2);
            ExpectPersistentServices(where + ", then " + scenes[(i + 1) % scenes.size()]);
            EXPECT_EQ(AdMob::singleton.Get(), placements) << where;
        }
    }
}

}  // namespace
