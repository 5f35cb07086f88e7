/*
 * Prepares everything the scene manager needs before the first load. Content is registered first,
 * then callbacks are handed to the lower layers so that they can reach the menus and the kingdom
 * mode without depending on them, and then the scenes are registered. A scene is stored as a
 * builder that runs when it is loaded, and each builder is wrapped so that the preference notice
 * is added to the finished scene.
 */
#include "content/GameScenes.h"

#include <string>
#include <utility>

#include "content/FarmContent.h"
#include "content/KingdomMenuScene.h"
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
#include "game/menus/Settings.h"
#include "game/menus/StartMenu.h"
#include "game/online/KingdomLevelManager.h"
#include "game/online/KingdomMenu.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/Utils.h"

namespace content {

namespace {
// Every scene can tell the player about the preference store.
engine::SceneManager::Builder WithPrefsNotice(engine::SceneManager::Builder builder) {
    // The builder is moved into the closure because it runs long after this call has returned.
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
    // The start-up services sit below the menus and the kingdom map.
    OncePerApplicationRun::SetHooks(
        {.upsertPlayer = [](engine::Component& host) { Settings::UpsertPlayer(&host, false); },
         .refreshKingdom =
             [] {
                 // The map exists only while its scene does; without it the refresh does nothing.
                 if (KingdomMenu* map = KingdomMenu::singleton.Get())
                     map->StartToPopulateKingdom(false);
             },
         .checkAttackBadge =
             [] {
                 if (StartMenu* menu = StartMenu::singleton.Get()) menu->CheckKingdom(false);
             }});
    // Order matters, as it gives the build index: four menu scenes come first, so level 1 has
    // index 4 and level 80 has index 83.
    SceneManager::RegisterScene("Scenes/StartMenu", WithPrefsNotice(BuildStartMenuScene));
    SceneManager::RegisterScene("Scenes/LevelsMenu", WithPrefsNotice(BuildLevelsMenuScene));
    SceneManager::RegisterScene("Scenes/KingdomMenu", WithPrefsNotice(BuildKingdomMenuScene));
    SceneManager::RegisterScene("Scenes/Win", WithPrefsNotice(BuildWinScene));
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const std::string name = Utils::GetLevelSceneName(level);
        // The level is captured by value, since the loop variable is gone by the time the scene is
        // built.
        SceneManager::RegisterScene(
            "Scenes/Levels/" + name,
            WithPrefsNotice([level](engine::Scene& scene) { BuildLevelScene(scene, level); }));
    }
}

}  // namespace content
