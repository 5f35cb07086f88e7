/*
 * Loads registered level and menu scenes with a headless audio device and in-memory preferences,
 * then checks what the started scene holds and how it behaves. Most tests go through PlayLevel,
 * which loads a level, runs its start steps and returns the controller found in
 * LevelManager::singleton. ExpectPlayableFarm then asks the current navmesh whether the cat can
 * start and reach the animals. The level type, the singletons, the current navmesh and
 * PURLOCAT_CONTENT_DIR are process-wide, so the fixture resets them around each test, and a test
 * must set the level type or content folder before it loads a scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "content/LevelLayout.h"
#include "content/LevelScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/hud/FlyingRewardAnimation.h"
#include "game/hud/LevelTutorial.h"
#include "game/hud/MilkReward.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/JourneyLevelManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/online/KingdomLevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LevelTypeManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClipNames.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class LevelScenesTest : public testing_support::EngineFixture {
  protected:
    // The preferences store is swapped before the caches are reset, so values cached from an
    // earlier store do not carry over. The level type goes back to JOURNEY because it decides
    // which controller a level scene enables, and some tests leave it on another mode.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        device = std::make_shared<engine::HeadlessAudioDevice>();
        engine::AudioDevice::Install(device);
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
    }
    // The content variable is unset here and not in the tests that set it: a failed ASSERT returns
    // early from a test body, and a later test would then look for its layouts in a folder that
    // has been removed. The audio device is taken away after the base teardown, so it is still
    // installed while the engine's own objects go down.
    void TearDown() override {
        ::unsetenv("PURLOCAT_CONTENT_DIR");
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
        engine::AudioDevice::Install(nullptr);
    }

    // Loads a level and runs a few frames so that every start step has run.
    static LevelManager* PlayLevel(int level) {
        // The singleton is read only after the frames have run. It can be null if no controller
        // put itself there, so a caller that uses the result has to assert on it first.
        LoadNow(Utils::GetLevelSceneName(level));
        RunFrames(3);
        return LevelManager::singleton.Get();
    }

    // The same object that is installed in AudioDevice, kept here so that a test can ask which
    // clips are playing and how often they were started.
    std::shared_ptr<engine::HeadlessAudioDevice> device;
};

// The start spot inside the fence and on the navmesh, every animal reachable.
void ExpectPlayableFarm(const LevelManager& manager, const glm::vec3& start,
                        const std::string& where) {
    // The ASSERTs in this helper leave only the helper. The calling test goes on, so nothing after
    // the call may rely on a mesh having been found.
    EXPECT_TRUE(Utils::IsPointInsidePoligon(start, manager.GetFencesPoints())) << where;
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    ASSERT_NE(mesh, nullptr) << where;
    // The start spot may lie up to 1 unit from the mesh. The snapped point, not the raw one, is
    // the origin of the path queries below.
    const auto onMesh = mesh->SamplePosition(start, 1.0f);
    ASSERT_TRUE(onMesh.has_value()) << where << ": start spot off the navmesh";
    // EXPECT keeps the loop going, so one run names every animal that cannot be reached. A farm
    // without tagged animals passes here; the callers check the animal count where it matters.
    for (const engine::GameObject* animal : engine::FindGameObjectsWithTag("Milkable"))
        EXPECT_TRUE(mesh->IsPathPossible(*onMesh, animal->GetTransform().GetPosition()))
            << where << ": " << animal->GetName() << " unreachable";
}

TEST_F(LevelScenesTest, EveryLevelSceneLoadsWithItsFarmAndTheJourneyController) {
    const auto began = std::chrono::steady_clock::now();
    for (int level = 1; level <= content::LEVEL_COUNT; ++level) {
        const std::string where = "level " + std::to_string(level);
        std::string error;
        // The layout is loaded separately from the scene, so the animal and fence post counts
        // below compare what was built with the data it should come from.
        const std::optional<content::LevelLayout> layout = content::LoadLevelLayout(level, &error);
        ASSERT_TRUE(layout.has_value()) << where << ": " << error;

        LevelManager* manager = PlayLevel(level);
        ASSERT_NE(manager, nullptr) << where;
        // The singleton is typed as the base class, so the cast is what tells the modes apart.
        // JOURNEY comes from SetUp.
        EXPECT_NE(dynamic_cast<JourneyLevelManager*>(manager), nullptr) << where;
        EXPECT_TRUE(manager->IsEnabled()) << where;
        EXPECT_EQ(manager->milkables, static_cast<int>(layout->animals.size())) << where;
        EXPECT_EQ(manager->mainCamera.Get(), engine::Camera::Main()) << where;
        ASSERT_TRUE(Level::GetSingleton()) << where;
        EXPECT_EQ(Level::GetSingleton()->GetLevel(), level) << where;
        // One fence point is expected for each post position of the layout, so a post that is
        // dropped or built twice shows up here.
        EXPECT_EQ(manager->GetAllFencesPoints().size(), layout->GetFencePostPositions().size())
            << where;
        ExpectPlayableFarm(*manager, Level::GetSingleton()->GetCatPosition(), where);
    }
    // The time is printed and never compared with a limit, so a slow machine cannot fail the test.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ info ] 80 level scenes built and started in %.2f s\n", seconds);
}

// Mesh identity is compared by pointer. Level 78 loaded twice in a row must give the same NavMesh
// object, while level 77 must give a different one.
TEST_F(LevelScenesTest, AGroundBuiltAgainReusesItsNavmeshAndAnotherGetsItsOwn) {
    PlayLevel(78);
    const engine::NavMesh* first = engine::NavMesh::Current();
    ASSERT_NE(first, nullptr);
    PlayLevel(78);
    EXPECT_EQ(engine::NavMesh::Current(), first);
    PlayLevel(77);
    ASSERT_NE(engine::NavMesh::Current(), nullptr);
    EXPECT_NE(engine::NavMesh::Current(), first);
    // Level 77 is loaded a second time so that the path queries also run on a ground that was
    // built before, not only on a fresh one.
    LevelManager* manager = PlayLevel(77);
    ASSERT_NE(manager, nullptr);
    ExpectPlayableFarm(*manager, Level::GetSingleton()->GetCatPosition(), "level 77 again");
}

TEST_F(LevelScenesTest, OnlyTheControllerOfTheRunsModeIsEnabled) {
    // The check is a plain function pointer, which the lambdas convert to because they capture
    // nothing. Each one casts to the controller class its mode should enable.
    struct Case {
        LevelTypeEnum type;
        const char* controller;
        bool (*isIt)(const LevelManager*);
    };
    const Case cases[] = {
        {LevelTypeEnum::JOURNEY, "journey",
         [](const LevelManager* m) {
             return dynamic_cast<const JourneyLevelManager*>(m) != nullptr;
         }},
        {LevelTypeEnum::DUEL, "duel",
         [](const LevelManager* m) { return dynamic_cast<const DuelLevelManager*>(m) != nullptr; }},
        {LevelTypeEnum::KINGDOM, "kingdom", [](const LevelManager* m) {
             return dynamic_cast<const KingdomLevelManager*>(m) != nullptr;
         }}};
    for (const Case& c : cases) {
        // The mode has to be set before the load, because the controller is chosen as the scene
        // starts.
        StaticDTO::SetLevelType(c.type);
        PlayLevel(3);
        int enabled = 0;
        // Passing true brings inactive objects into the search, and the loop then skips the
        // controllers that are not enabled. Exactly one must remain: zero would leave the level
        // without a controller, and two would both act on it.
        for (LevelManager* manager : engine::FindObjectsOfType<LevelManager>(true)) {
            if (!manager->IsEnabled()) continue;
            ++enabled;
            EXPECT_TRUE(c.isIt(manager)) << c.controller;
        }
        EXPECT_EQ(enabled, 1) << c.controller;
        ASSERT_TRUE(LevelManager::singleton) << c.controller;
        EXPECT_TRUE(c.isIt(LevelManager::singleton.Get())) << c.controller;
    }
}

TEST_F(LevelScenesTest, EveryAttackBeginsWithTheKingdomsFirstTry) {
    for (bool attackBack : {false, true}) {
        // The flag is lowered by hand in both passes. Otherwise the true left by the plain attack
        // would let the attack-back pass succeed without its call having set anything.
        KingdomLevelManager::kingdomSecondChance = false;
        if (attackBack) {
            CustomSceneManager::PlayAttackBackKingdom("k", 1, 2);
        } else {
            CustomSceneManager::PlayAttackKingdom("k", 1);
        }
        EXPECT_TRUE(KingdomLevelManager::kingdomSecondChance) << attackBack;
        // Two frames let a scene load requested by the call take place before the next pass
        // begins.
        RunFrames(2);
    }
}

TEST_F(LevelScenesTest, TheControllerFindsEveryPieceOfTheSceneItUses) {
    LevelManager* manager = PlayLevel(1);
    ASSERT_NE(manager, nullptr);
    // In these checks && stops at a reference that was not found, so a missing piece fails the
    // expectation instead of being dereferenced. The pause menu, market, timer and recenter button
    // must be found but still hidden.
    EXPECT_TRUE(manager->pauseMenu && !manager->pauseMenu->IsActiveSelf());
    EXPECT_TRUE(manager->market && !manager->market->IsActiveSelf());
    EXPECT_TRUE(manager->twoButtonsPopUp && manager->threeButtonsPopUp && manager->oneButtonPopUp);
    EXPECT_TRUE(manager->timer && !manager->timer->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(manager->milkablesText && manager->milkReward && manager->bottleTarget);
    EXPECT_TRUE(manager->recenterButton && !manager->recenterButton->IsActiveSelf());
    EXPECT_TRUE(manager->hamsText && manager->peppersText && manager->mushroomsText);
    EXPECT_TRUE(manager->pepperTimerText && manager->mushroomTimerText);
    EXPECT_TRUE(manager->rewardAnimationTemplate && manager->heart && manager->hamTemplate);
    EXPECT_TRUE(manager->canvas && manager->canvasRect && manager->canvas2DObject);
    // Two gradients bound to the same asset would both count as found, so they are compared with
    // each other as well.
    EXPECT_NE(manager->greenGradient, manager->redGradient);
    // The counter must already show the full number when play begins, for example "3" on a farm
    // with three animals.
    EXPECT_EQ(manager->milkablesText->GetText(), std::to_string(manager->milkables));
    // The two pause menus (the kingdom run's has no restart), market, the three popups and the
    // duel's result.
    EXPECT_EQ(manager->modals.size(), 7u);
    for (const char* layer : {"NavMesh And Raycast Ignore", "MinimapCamera", "LevelMenu"})
        EXPECT_GE(engine::LayerMask::NameToLayer(layer), engine::LayerMask::FIRST_USER_LAYER)
            << layer;

    const CharactersManager* characters = manager->charactersManager.Get();
    ASSERT_NE(characters, nullptr);
    EXPECT_TRUE(characters->positionCircle && !characters->positionCircle->IsActiveSelf());
    ASSERT_TRUE(characters->levelObjectsContainer);
    EXPECT_EQ(characters->levelObjectsContainer->GetName(), "LevelObjects");

    // One animal stands for the rest here, whichever the search returns first.
    Milkable* animal = engine::FindObjectOfType<Milkable>();
    ASSERT_NE(animal, nullptr);
    EXPECT_TRUE(animal->outline && !animal->outline->IsEnabled());
    EXPECT_TRUE(animal->mood && animal->moodImage && animal->smoke);
    EXPECT_FALSE(animal->smoke->IsActiveSelf());
    // The expected sprite is worked out from the animal's own current bottle count, so the check
    // holds whatever number this animal starts with.
    EXPECT_EQ(animal->moodImage->GetSprite(), animal->GetMoodSprite(animal->milkBottles));
}

// The buttons call whichever controller runs, through the real click path.
TEST_F(LevelScenesTest, PauseButtonsDriveTheRunningController) {
    // Level 2 is not one of the tutorial levels 1, 11 and 17, which start paused on a first visit,
    // so the time scale is 1 before the first click.
    PlayLevel(2);
    ASSERT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The lambda keeps one scene pointer for the whole test, which works because none of these
    // clicks loads another scene. Its ASSERTs leave only the lambda, so the test body continues
    // after a failed click.
    auto click = [scene](const std::string& path) {
        engine::GameObject* object = scene->FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
    };
    click("Canvas/PauseButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(LevelManager::singleton->pauseMenu->IsActiveSelf());
    RunFrames(2);
    click("Canvas/ModalsCanvas/PauseMenu/Window/ResumeButton");
    // Opening is checked right after the click, but closing is given a second to finish before the
    // menu must be gone and time must run again.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(LevelManager::singleton->pauseMenu->IsActiveSelf());

    click("Canvas/MarketButton");
    EXPECT_TRUE(LevelManager::singleton->market->IsActiveSelf());
    click("Canvas/ModalsCanvas/Market/Window/CloseButton");
    RunSeconds(1.0);
    EXPECT_FALSE(LevelManager::singleton->market->IsActiveSelf());
}

// The three tutorial levels teach on a first visit: the run waits, paused
// with touch off, while every authored page frames its target for 3 s of
// real time; then the game is back, and a second visit starts at once.
TEST_F(LevelScenesTest, TheFirstVisitsTutorialRunsItsPagesAndGivesTheGameBack) {
    struct Case {
        int level;
        std::size_t pages;
    };
    // Each case is a level and its number of pages. Level 1 has four, so its counter must read
    // "1/4", "2/4", "3/4" and "4/4", and its tutorial takes about 12 s.
    for (const Case& c : {Case{1, 4}, Case{11, 2}, Case{17, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayLevel(c.level);
        auto* journey = dynamic_cast<JourneyLevelManager*>(LevelManager::singleton.Get());
        ASSERT_NE(journey, nullptr);
        ASSERT_TRUE(journey->levelTutorial);
        auto* tutorial = journey->levelTutorial->GetComponent<LevelTutorial>();
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->highlightedObjects.size(), c.pages) << "every page found its target";
        EXPECT_TRUE(journey->levelTutorial->IsActiveSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_FALSE(journey->charactersManager->IsEnabled());

        std::vector<std::string> counters;
        for (std::size_t i = 0; i < c.pages; ++i) {
            // The counter is read before the wait, because once the page's time is up the text
            // belongs to the next page or the tutorial has closed. The texts are compared only
            // after the loop.
            counters.push_back(tutorial->page->GetText());
            RunSeconds(LevelTutorial::DEFAULT_TIMER);
        }
        // Two spare frames make sure the last page's end has been handled, even if the waits
        // stopped just short of it.
        RunFrames(2);
        for (std::size_t i = 0; i < c.pages; ++i)
            EXPECT_EQ(counters[i], std::to_string(i + 1) + "/" + std::to_string(c.pages));
        EXPECT_FALSE(journey->levelTutorial->IsActiveSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_TRUE(journey->charactersManager->IsEnabled());
        EXPECT_TRUE(journey->panZoom->IsEnabled());

        // The same preferences store stays in use, so this load counts as a second visit. The
        // three cases use different levels, so each still begins with a first one.
        PlayLevel(c.level);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "a second visit";
    }
}

TEST_F(LevelScenesTest, AMissingLayoutFilePlaysTheFallbackFarm) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folders.
    const fs::path empty =
        fs::temp_directory_path() / ("purlocat-no-content-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    ::setenv("PURLOCAT_CONTENT_DIR", empty.c_str(), 1);

    LevelManager* manager = PlayLevel(7);
    // The layout has been looked up by the time PlayLevel returns, so the folder can go. It is
    // removed before the ASSERT so that a failure leaves nothing behind on disk.
    fs::remove_all(empty);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->milkables, 3);
    ASSERT_EQ(manager->GetFencesPoints().size(), 4u);
    const glm::vec3 start = Level::GetSingleton()->GetCatPosition();
    // The limits come in pairs, low then high, for the two ground axes. Both differences are 20,
    // so the four fence points enclose a 20 by 20 field.
    const std::vector<float>& limits = manager->GetFencesLimits();
    EXPECT_NEAR(limits[1] - limits[0], 20.0f, 1e-3f);
    EXPECT_NEAR(limits[3] - limits[2], 20.0f, 1e-3f);
    ExpectPlayableFarm(*manager, start, "fallback farm");
}

TEST_F(LevelScenesTest, AnInvalidLayoutGivesTheFallbackToo) {
    const fs::path folder =
        fs::temp_directory_path() / ("purlocat-bad-content-" + std::to_string(::getpid()));
    fs::create_directories(folder / "levels");
    // The file name is taken from the loader's own path, so the broken file sits exactly where
    // level 1's layout is looked up and is not mistaken for a missing one.
    const fs::path bad = folder / "levels" / content::GetLevelLayoutPath(1).filename();
    std::FILE* out = std::fopen(bad.c_str(), "w");
    // The JSON stops after the "fence" key, so the file is found and opened but cannot be parsed.
    std::fputs("{\"level\": 1, \"fence\": ", out);
    std::fclose(out);
    ::setenv("PURLOCAT_CONTENT_DIR", folder.c_str(), 1);

    LevelManager* manager = PlayLevel(1);
    fs::remove_all(folder);
    ASSERT_NE(manager, nullptr);
    // Three animals is also the count a missing file gives, which shows that both failures end in
    // the same farm.
    EXPECT_EQ(manager->milkables, 3);
}

TEST_F(LevelScenesTest, TheStartMenuPlaysTheGameMusicAndKeepsOneSetOfManagers) {
    // A level is played first so that a current navmesh exists. Without it, the check that the
    // menu leaves none would prove nothing.
    PlayLevel(1);
    ASSERT_NE(engine::NavMesh::Current(), nullptr);

    LoadNow("StartMenu");
    RunFrames(2);
    EXPECT_EQ(engine::NavMesh::Current(), nullptr);
    ASSERT_TRUE(AudioManager::singleton);
    EXPECT_TRUE(device->IsPlaying(ClipNames::GAME_MUSIC));
    const AudioManager* first = AudioManager::singleton.Get();
    // The manager's address and the play count are noted before the round trip through LevelsMenu.
    // An equal address shows that the first manager stayed, and an equal count shows that the
    // music went on without a new start.
    const int plays = device->CountPlays(ClipNames::GAME_MUSIC);

    LoadNow("LevelsMenu");
    LoadNow("StartMenu");
    RunFrames(2);
    // Inactive objects are counted too, so a second manager that was merely switched off would
    // still fail this.
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>(true).size(), 1u);
    EXPECT_EQ(AudioManager::singleton.Get(), first);
    EXPECT_TRUE(device->IsPlaying(ClipNames::GAME_MUSIC));
    EXPECT_EQ(device->CountPlays(ClipNames::GAME_MUSIC), plays) << "never restarted";

    engine::GameObject* journey =
        engine::SceneManager::GetActiveScene()->FindByPath("Canvas/JourneyButton");
    ASSERT_NE(journey, nullptr);
    // The mode is set to DUEL first so that JOURNEY afterwards can only come from the button.
    StaticDTO::SetLevelType(LevelTypeEnum::DUEL);
    ASSERT_TRUE(journey->GetComponent<engine::Button>()->Click());
    RunFrames(1);
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::JOURNEY);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "LevelsMenu");
}

}  // namespace
