// Every scene of the build list, loaded as the game loads it, holds what its
// code expects to find there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/LevelLayout.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/Cow.h"
#include "game/characters/MyCat.h"
#include "game/level/CharactersManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/services/AdMob.h"
#include "game/services/NotificationsManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/LastingRequestHost.h"
#include "game/state/PrefabsHolder.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShippedScenesTest : public testing_support::EngineFixture {
  protected:
    // Preferences, singletons and level type are put back to a known state before the scenes are
    // registered. Tests that need a fresh start more than once call StartOn, which resets the
    // engine again in the middle of a test.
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

    // Returns the scene names in build order. The tests rely on that order: the four scenes that
    // are not levels take indices 0 to 3 and the levels follow.
    static std::vector<std::string> BuildList() {
        std::vector<std::string> names;
        for (int i = 0; i < engine::SceneManager::GetSceneCountInBuildSettings(); ++i) {
            const std::string path = engine::SceneManager::GetScenePathByBuildIndex(i);
            // Keeps what follows the last slash, so "Folder/Win" gives "Win". Without a slash
            // rfind returns npos, adding 1 wraps it to 0, and the whole path is kept.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }

    // As a fresh process that starts on `scene`: nothing survives from before.
    static void StartOn(const std::string& scene) {
        // The reset has to come before the load. Otherwise persistent objects of the previous
        // start would still be there, and the new scene's services would give way to them instead
        // of being tested.
        engine::Engine::Reset();
        LoadNow(scene);
        RunFrames(2);
    }
};

// One live component of the kind in the loaded scenes, kept across loads.
template <class T>
void ExpectOnePersistent(const engine::Ref<T>& singleton, const std::string& where,
                         const char* kind) {
    // The ASSERT leaves only this helper, so when one service is missing the others are still
    // checked and reported.
    const T* live = singleton.Get();
    ASSERT_NE(live, nullptr) << where << ": no " << kind;
    // Objects in the persistent scene outlive a scene load, so the owning scene tells whether the
    // service will survive the next one.
    EXPECT_EQ(live->GetGameObject().GetScene(), engine::SceneManager::GetPersistentScene())
        << where << ": " << kind << " is not kept across scene loads";
    // Inactive components are counted as well, so a duplicate that was disabled rather than
    // destroyed fails here.
    EXPECT_EQ(engine::FindObjectsOfType<T>(true).size(), 1u) << where << ": " << kind;
}

void ExpectPersistentServices(const std::string& where) {
    ExpectOnePersistent(AdMob::singleton, where, "AdMob");
    ExpectOnePersistent(AudioManager::singleton, where, "AudioManager");
    ExpectOnePersistent(NotificationsManager::singleton, where, "NotificationsManager");
    ExpectOnePersistent(PrefabsHolder::singleton, where, "PrefabsHolder");
    ExpectOnePersistent(LastingRequestHost::singleton, where, "LastingRequestHost");
}

TEST_F(ShippedScenesTest, WhateverSceneTheGameStartsOnTheServicesExistOnceAndStay) {
    const std::vector<std::string> scenes = BuildList();
    // The 4 is the number of scenes that are not levels. The skip for duels below uses the same
    // number, so both must change together if a menu scene is added.
    ASSERT_EQ(scenes.size(), 4u + content::LEVEL_COUNT);
    for (const LevelTypeEnum type : {LevelTypeEnum::JOURNEY, LevelTypeEnum::DUEL}) {
        // The mode is set before StartOn so that the first scene already starts under it.
        StaticDTO::SetLevelType(type);
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // Duels start on level scenes only.
            if (type == LevelTypeEnum::DUEL && i < 4) continue;
            const std::string where = "starting on " + scenes[i];
            StartOn(scenes[i]);
            ExpectPersistentServices(where);
            // The first AdMob object is remembered by address. After the next load the singleton
            // must still be that object, which rules out a newer copy having taken its place while
            // the count stayed at one.
            const AdMob* placements = AdMob::singleton.Get();

            // The next scene's own copies give way to the first ones.
            LoadNow(scenes[(i + 1) % scenes.size()]);
            // The modulo sends the last scene on to the first, so with n scenes index n - 1 is
            // followed by index 0 and every scene is also loaded second.
            RunFrames(2);
            ExpectPersistentServices(where + ", then " + scenes[(i + 1) % scenes.size()]);
            EXPECT_EQ(AdMob::singleton.Get(), placements) << where;
        }
    }
}

// --- buttons --------------------------------------------------------------------------------

// Stands in for the running controller and notes which operation a button
// reached; the buttons call whichever controller runs at click time.
class ProbeLevelManager : public LevelManager {
    ENGINE_COMPONENT(ProbeLevelManager)
  public:
    // Names of the operations in the order they were called, so an extra or repeated call fails
    // the comparison as well as a missing one.
    std::vector<std::string> calls;
    // The overrides record the call and leave out the base behaviour. The time scale therefore
    // stays as the test set it, and no dialog or scene change follows.
    void Pause() override { calls.push_back("Pause"); }
    void Retry() override { calls.push_back("Retry"); }
    void Restart() override { calls.push_back("Restart"); }
    void Quit() override { calls.push_back("Quit"); }
    void CloseMarket() override { calls.push_back("CloseMarket"); }
    void EnableTimer() override {}
};

// Clicks a button of the active scene whether or not its dialog is shown.
void Press(const std::string& path) {
    engine::GameObject* object = engine::SceneManager::GetActiveScene()->FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    // A button inside a closed dialog has inactive parents, so everything from the button up to
    // the root is switched on before the click. Nothing is switched off again, and dialogs opened
    // for one press stay open for the next.
    for (engine::Transform* up = &object->GetTransform(); up; up = up->GetParent())
        up->GetGameObject().SetActive(true);
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->Click()) << path;
}

TEST_F(ShippedScenesTest, EveryLevelsHudAndPauseMenuButtonCallsTheOperationItNames) {
    const std::string modals = "Canvas/ModalsCanvas/";
    struct Case {
        std::string path;
        std::string operation;  // "" for Resume and OpenMarket, seen by the time scale
        // The scale expected after the press. A value of 0.5 means the button left it alone, since
        // that is what the test sets beforehand.
        float timeScale;
    };
    // Two rows show the two kinds of case. PauseButton must record "Pause" and leave 0.5, because
    // the probe does not really pause. MarketButton must record nothing and bring the scale to 0
    // itself.
    const Case cases[] = {
        {"Canvas/PauseButton", "Pause", 0.5f},
        {"Canvas/MarketButton", "", 0.0f},
        {modals + "PauseMenu/Window/ResumeButton", "", 1.0f},
        {modals + "PauseMenu/Window/RestartButton", "Restart", 0.5f},
        {modals + "PauseMenu/Window/QuitButton", "Quit", 0.5f},
        {modals + "Market/Window/CloseButton", "CloseMarket", 0.5f},
    };
    for (int level = 1; level <= content::LEVEL_COUNT; ++level) {
        StartOn(Utils::GetLevelSceneName(level));
        auto* probe = engine::CreateGameObject("Probe")->AddComponent<ProbeLevelManager>();
        // The probe is added after the scene has started and then takes the singleton from the
        // scene's own controller. It is disabled so that it only receives calls and does no frame
        // work of its own.
        probe->SetEnabled(false);
        LevelManager::singleton = probe;
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(level) + ": " + c.path);
            probe->calls.clear();
            // The starting value differs from both 0 and 1, so a button that stops time and one
            // that restores it are both visible. All three values are exact in binary, which is
            // why plain equality is enough below.
            engine::Time::timeScale = 0.5f;
            Press(c.path);
            EXPECT_EQ(probe->calls, c.operation.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.operation});
            EXPECT_EQ(engine::Time::timeScale, c.timeScale);
        }
    }
}

TEST_F(ShippedScenesTest, TheMenusButtonsLeadWhereTheySay) {
    struct Case {
        std::string scene;
        std::string path;
        std::string leadsTo;
    };
    const Case cases[] = {
        {"StartMenu", "Canvas/JourneyButton", "LevelsMenu"},
        {"StartMenu", "Canvas/KingdomButton", "KingdomMenu"},
        {"LevelsMenu", "Canvas/BackButton", "StartMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + ": " + c.path);
        // Every case starts afresh, so the scene one button led to has no influence on the next.
        StartOn(c.scene);
        Press(c.path);
        // The press only asks for the new scene; the frames let the load happen before the active
        // scene is read.
        RunFrames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), c.leadsTo);
    }
}

// --- scene content ------------------------------------------------------------------------------

std::size_t CountTagged(const std::string& tag) {
    return engine::FindGameObjectsWithTag(tag).size();
}

TEST_F(ShippedScenesTest, EveryLevelSceneHoldsTheTaggedContentAndLayersItsCodeLooksFor) {
    for (int level = 1; level <= content::LEVEL_COUNT; ++level) {
        const std::string where = "level " + std::to_string(level);
        const std::optional<content::LevelLayout> layout = content::LoadLevelLayout(level);
        ASSERT_TRUE(layout) << where;
        // The layout was read before the scene started, and the counts below hold the scene
        // against it kind by kind.
        StartOn(Utils::GetLevelSceneName(level));

        EXPECT_EQ(CountTagged("Level"), 1u) << where;
        EXPECT_EQ(CountTagged("Terrain"), 1u) << where;
        // Only a lower bound is set here, while the next check compares the number of posts
        // exactly.
        EXPECT_GE(CountTagged(PurloCatConstants::FENCE_TAG), 4u) << where;
        EXPECT_EQ(LevelManager::singleton->GetAllFencesPoints().size(),
                  layout->GetFencePostPositions().size())
            << where << ": the \"Shear2\" posts";
        const std::vector<engine::GameObject*> cats = engine::FindGameObjectsWithTag("Cat");
        ASSERT_EQ(cats.size(), 1u) << where;
        // The tagged object and the singleton must be the same cat, since code may reach it either
        // way.
        EXPECT_EQ(cats[0]->GetComponent<MyCat>(), MyCat::singleton.Get()) << where;
        const std::vector<engine::GameObject*> animals =
            engine::FindGameObjectsWithTag(CharactersManager::MILKABLE_TAG);
        EXPECT_EQ(animals.size(), layout->animals.size()) << where;
        // The tag may sit on a child of the animal, so the component is searched upwards through
        // the parents.
        for (const engine::GameObject* animal : animals)
            EXPECT_NE(animal->GetComponentInParent<Milkable>(), nullptr)
                << where << ": " << animal->GetPath();
        // One gas object is expected for each animal marked with gas, so a layout with five
        // animals of which two have gas must give a count of 2.
        std::size_t gasCows = 0;
        for (const auto& animal : layout->animals) gasCows += animal.gas ? 1 : 0;
        EXPECT_EQ(CountTagged(PurloCatConstants::DOG_TAG), layout->dogs.size()) << where;
        EXPECT_EQ(CountTagged(CharactersManager::CAT_FEMALE_TAG), layout->femaleCats.size())
            << where;
        // The tractor is optional: one tagged object when the layout has it, none otherwise.
        EXPECT_EQ(CountTagged("tractor"), layout->tractor ? 1u : 0u) << where;
        EXPECT_EQ(CountTagged(Cow::GAS_TAG), gasCows) << where;
    }
    for (const char* layer :
         {"NavMesh And Raycast Ignore", "Ignore Raycast", "MinimapCamera", "LevelMenu"})
        EXPECT_GE(engine::LayerMask::NameToLayer(layer), 0) << layer;
    // The taps' ray skips the icons over the animals and the cat.
    const int ignore = engine::LayerMask::NameToLayer("NavMesh And Raycast Ignore");
    // Each layer is one bit of the mask. If the layer's number were 8, its bit would be 256, and
    // that bit must be clear in the tap mask.
    EXPECT_EQ(CharactersManager::GetTapLayerMask() & (1 << ignore), 0);
}

TEST_F(ShippedScenesTest, TheLevelsMapNamesEachHouseWithItsLevelsScene) {
    StartOn("LevelsMenu");
    for (int level = 1; level <= content::LEVEL_COUNT; ++level) {
        // Houses are found by names that carry the level number, such as "Levels/Level (1)", so
        // the numbering must run without gaps from 1 to LEVEL_COUNT.
        const std::string path = "Levels/Level (" + std::to_string(level) + ")";
        const engine::GameObject* house = engine::SceneManager::GetActiveScene()->FindByPath(path);
        ASSERT_NE(house, nullptr) << path;
        EXPECT_EQ(house->GetTag(), "Level") << path;
    }
    // Together with the loop this rules out extras: each number has its tagged house, and no other
    // object in the scene carries the tag.
    EXPECT_EQ(CountTagged("Level"), static_cast<std::size_t>(content::LEVEL_COUNT));
}

}  // namespace
