#include "content/GameScenes.h"

#include <string>

#include "content/FarmContent.h"
#include "content/LevelScene.h"
#include "content/LevelsMenuScene.h"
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
        scene.CreateGameObject(name);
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
    SceneManager::RegisterScene("Scenes/StartMenu", BuildStartMenuScene);
    SceneManager::RegisterScene("Scenes/LevelsMenu", BuildLevelsMenuScene);
    SceneManager::RegisterScene("Scenes/KingdomMenu",
                                Placeholder(CustomSceneManager::KINGDOM_MENU));
    SceneManager::RegisterScene("Scenes/Win", BuildWinScene);
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const std::string name = Utils::GetLevelSceneName(level);
        SceneManager::RegisterScene("Scenes/Levels/" + name, [level](engine::Scene& scene) {
            BuildLevelScene(scene, level);
        });
    }
}

}  // namespace content
