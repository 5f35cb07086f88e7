/*
 * Drives CustomSceneManager and LevelTypeManager against a small registry of empty scenes. A play
 * call stores its choice in StaticDTO and requests a scene, and the load happens on the next
 * frame, so the tests run a frame before they look at the active scene. StaticDTO and the registry
 * outlive a single test, which is why the fixture resets the first and fills the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LevelTypeManager.h"
#include "game/state/StaticDTO.h"
#include "tests/support/EngineFixture.h"

namespace {

// An empty component that only offers an enabled flag for LevelTypeManager to switch.
class Controller : public engine::Component {
    ENGINE_COMPONENT(Controller)
};

class SceneNavigationTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticDTO::ResetForTests();
        // The order here is the build order the tests rely on. Three paths contain "Level (", and
        // "Scenes/LevelsMenu" does not.
        for (const char* path :
             {"Scenes/StartMenu", "Scenes/LevelsMenu", "Scenes/Win", "Scenes/Levels/Level (1)",
              "Scenes/Levels/Level (2)", "Scenes/Level (3)/Farm"})
            engine::SceneManager::RegisterScene(path, [](engine::Scene&) {});
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->GetName(); }
    static std::string ActivePath() { return engine::SceneManager::GetActiveScene()->GetPath(); }
};

TEST_F(SceneNavigationTest, ExistenceCountsTheStartMenuAsAbsent) {
    // StartMenu is registered like the others and is still reported as missing, so a false result
    // does not prove that a scene is unregistered.
    EXPECT_FALSE(CustomSceneManager::ExistsLevel("StartMenu"));
    EXPECT_TRUE(CustomSceneManager::ExistsLevel("LevelsMenu"));
    EXPECT_TRUE(CustomSceneManager::ExistsLevel(2));
    EXPECT_FALSE(CustomSceneManager::ExistsLevel(81));
}

TEST_F(SceneNavigationTest, LevelScenesAreFoundBySubstringInBuildOrder) {
    const auto levels = CustomSceneManager::GetAllLevelsScenes();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0], "Scenes/Levels/Level (1)");
    EXPECT_EQ(levels[2], "Scenes/Level (3)/Farm") << "a folder name counts too";
}

TEST_F(SceneNavigationTest, AttackBackReplaysTheGivenLevel) {
    int attackStarts = 0;
    CustomSceneManager::SetAttackStartCallBack([&attackStarts] { ++attackStarts; });
    // Level 1 exists in the registry, so exactly that level is loaded and no random pick is made.
    CustomSceneManager::PlayAttackBackKingdom("k1", 7, 1);
    RunFrames(1);
    EXPECT_EQ(Active(), "Level (1)");
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::KINGDOM);
    EXPECT_TRUE(StaticDTO::GetKingdomAttackBack());
    EXPECT_EQ(StaticDTO::GetAttackRegionId(), 7);
    EXPECT_EQ(StaticDTO::GetAttackKingdomId(), std::optional<std::string>("k1"));
    EXPECT_EQ(attackStarts, 1);
    // The callback refers to a local counter, so it must be removed before the counter goes out of
    // scope.
    CustomSceneManager::SetAttackStartCallBack(nullptr);
}

TEST_F(SceneNavigationTest, AttackBackOnALevelOutsideTheBuildPlaysSomeLevel) {
    // None of these numbers has a scene in the registry, so each call has to fall back to one of
    // the level scenes.
    for (int level : {0, 4, 95, -3}) {
        CustomSceneManager::PlayAttackBackKingdom("k", 1, level);
        RunFrames(1);
        EXPECT_NE(ActivePath().find("Level ("), std::string::npos) << level;
    }
}

TEST_F(SceneNavigationTest, DuelAndAttackLaunchARandomLevelScene) {
    CustomSceneManager::PlayDuel("hard");
    RunFrames(1);
    // The path is checked instead of the name, because a random pick may be "Scenes/Level
    // (3)/Farm", whose last part does not contain "Level (".
    EXPECT_NE(ActivePath().find("Level ("), std::string::npos);
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::DUEL);
    EXPECT_EQ(StaticDTO::GetDifficulty(), std::optional<std::string>("hard"));

    CustomSceneManager::PlayAttackKingdom("k2", 3);
    RunFrames(1);
    EXPECT_NE(ActivePath().find("Level ("), std::string::npos);
    // The first test sets this flag through an attack back; an ordinary attack must leave it off.
    EXPECT_FALSE(StaticDTO::GetKingdomAttackBack());
}

TEST_F(SceneNavigationTest, ARandomPickFromNoLevelsLoadsNothing) {
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::RegisterScene("Scenes/StartMenu", [](engine::Scene&) {});
    CustomSceneManager::PlayDuel("easy");
    // This is checked before any frame runs, since a frame would carry out a pending load and hide
    // it.
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
}

TEST_F(SceneNavigationTest, ReloadLoadsTheActiveSceneAgain) {
    LoadNow("Win");
    // The scene name is "Win" before and after, so it cannot prove a reload. The marker belongs to
    // the old scene, and its reference turns false once that scene is really replaced.
    engine::Ref<engine::GameObject> marker(engine::CreateGameObject("marker"));
    CustomSceneManager::ReloadScene();
    RunFrames(1);
    EXPECT_EQ(Active(), "Win");
    EXPECT_FALSE(marker);
}

TEST_F(SceneNavigationTest, LevelTypeSwitchEnablesExactlyOneController) {
    struct Case {
        int levelType;
        int enabled;  // 0 journey, 1 duel, 2 kingdom
    };
    // Type 0 selects controller 1 and type 1 selects controller 2. Type 2 selects controller 0,
    // and so do the unknown values 7 and -1, which makes journey the fallback.
    const Case cases[] = {{2, 0}, {0, 1}, {1, 2}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        engine::SceneManager::RegisterScene("Scenes/Level (9)", [](engine::Scene& scene) {
            auto* managers = scene.CreateGameObject("Managers");
            auto* journey = managers->AddComponent<Controller>();
            auto* duel = managers->AddComponent<Controller>();
            auto* kingdom = managers->AddComponent<Controller>();
            // All three start disabled, so one found enabled later was switched on by
            // LevelTypeManager.
            for (auto* controller : {journey, duel, kingdom}) controller->SetEnabled(false);
            auto* switcher = managers->AddComponent<LevelTypeManager>();
            switcher->journeyLevelManager = journey;
            switcher->duelLevelManager = duel;
            switcher->kingdomLevelManager = kingdom;
        });
        // The type must be set before the load, because the switcher reads it once the new scene
        // is running.
        StaticDTO::SetLevelType(static_cast<LevelTypeEnum>(c.levelType));
        LoadNow("Level (9)");
        RunFrames(1);
        auto controllers = engine::SceneManager::GetActiveScene()
                               ->FindByPath("Managers")
                               ->GetComponents<Controller>();
        ASSERT_EQ(controllers.size(), 3u);
        // The index stands for the role only because the components come back in the order they
        // were added: journey, duel, kingdom.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(controllers[static_cast<std::size_t>(i)]->IsEnabled(), i == c.enabled)
                << "levelType " << c.levelType << " controller " << i;
    }
}

}  // namespace
