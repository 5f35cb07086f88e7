#include "content/GameScenes.h"

#include <string>
#include <utility>

#include "content/FarmContent.h"
#include "content/LevelScene.h"
#include "content/LevelsMenuScene.h"
#include "content/PersistentServices.h"
#include "content/PrefsNoticeBuilder.h"
#include "content/StartMenuScene.h"
#include "content/WinScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "game/online/KingdomLevelManager.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/Utils.h"

namespace content {

namespace {
// A scene whose content is still to come: one named object marks it. It is
// not a farm, so the last level's navmesh goes.
engine::SceneManager::Builder Placeholder(const std::string& name) {
    return [name](engine::Scene& scene) {
        engine::NavMesh::SetCurrent(nullptr);
        BuildPersistentServices(scene);
        scene.CreateGameObject(name);
    };
}

// Every scene can tell the player about the preference store.
engine::SceneManager::Builder WithPrefsNotice(engine::SceneManager::Builder builder) {
    return [builder = std::move(builder)](engine::Scene& scene) {
        builder(scene);
        BuildPrefsNotice(scene);
    };
}
}  // namespace

void RegisterGameScenes() {
    RegisterFarmContent();
    using engine::SceneManager;
    // Scene navigation sits below the kingdom mode, so the mode's reset for
    // each new attack is handed down to it here.
    CustomSceneManager::SetAttackStartCallBack(
        [] { KingdomLevelManager::kingdomSecondChance = true; });
    SceneManager::RegisterScene("Scenes/StartMenu", WithPrefsNotice(BuildStartMenuScene));
    SceneManager::RegisterScene("Scenes/LevelsMenu", WithPrefsNotice(BuildLevelsMenuScene));
    SceneManager::RegisterScene("Scenes/KingdomMenu",
                                WithPrefsNotice(Placeholder(CustomSceneManager::KINGDOM_MENU)));
    SceneManager::RegisterScene("Scenes/Win", WithPrefsNotice(BuildWinScene));
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const std::string name = Utils::GetLevelSceneName(level);
        SceneManager::RegisterScene(
            "Scenes/Levels/" + name,
            WithPrefsNotice([level](engine::Scene& scene) { BuildLevelScene(scene, level); }));
    }
}

}  // namespace content
