/*
 * Turns menu, duel and kingdom-attack requests into scene loads on the engine's scene manager.
 * Menu loads go straight through, while a duel or attack first records its mode and parameters in
 * StaticDTO and only then loads a level. Level scenes are found by searching the build's scene
 * paths afresh on each request, so no level list is kept here. The one state held is the attack
 * callback.
 */
#include "game/state/CustomSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"

void CustomSceneManager::LoadStartMenu() {
    engine::SceneManager::LoadScene(START_MENU);
}
void CustomSceneManager::LoadLevelsMenu() {
    engine::SceneManager::LoadScene(LEVELS_MENU);
}
void CustomSceneManager::LoadKingdomMenu() {
    engine::SceneManager::LoadScene(KINGDOM_MENU);
}
void CustomSceneManager::LoadWinScene() {
    engine::SceneManager::LoadScene(WIN);
}

void CustomSceneManager::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->GetName());
}

void CustomSceneManager::LoadScene(const std::string& nameOrPath) {
    engine::SceneManager::LoadScene(nameOrPath);
}

std::string CustomSceneManager::GetActiveScene() {
    return engine::SceneManager::GetActiveScene()->GetName();
}

bool CustomSceneManager::ExistsLevel(const std::string& levelName) {
    return engine::SceneManager::GetBuildIndexByScenePath(levelName) > 0;
}

bool CustomSceneManager::ExistsLevel(int level) {
    return ExistsLevel(Utils::GetLevelSceneName(level));
}

std::vector<std::string> CustomSceneManager::GetAllLevelsScenes() {
    std::vector<std::string> levels;
    const int count = engine::SceneManager::GetSceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
        std::string path = engine::SceneManager::GetScenePathByBuildIndex(i);
        // The match may sit anywhere in the path, so a folder name containing this text would
        // count too.
        if (path.find("Level (") != std::string::npos) levels.push_back(std::move(path));
    }
    return levels;
}

void CustomSceneManager::LoadRandomLevelScene() {
    const auto levels = GetAllLevelsScenes();
    if (levels.empty()) {
        engine::Log::Error("No level scene in the build to play");
        return;
    }
    // The early return above guarantees at least one index to draw from.
    const int index = engine::Random::Range(0, static_cast<int>(levels.size()));
    engine::SceneManager::LoadScene(levels[static_cast<std::size_t>(index)]);
}

void CustomSceneManager::PlayDuel(const std::string& difficulty) {
    StaticDTO::SetLevelType(LevelTypeEnum::DUEL);
    StaticDTO::SetDifficulty(difficulty);
    LoadRandomLevelScene();
}

void CustomSceneManager::SetAttackStartCallBack(std::function<void()> callBack) {
    attackStartCallBack = std::move(callBack);
}

// All four values are stored before the callback runs, so it can already read the new attack from
// StaticDTO. With no callback set the call is skipped, since invoking an empty std::function
// throws.
void CustomSceneManager::StartAttack(const std::string& kingdomId, int regionId, bool attackBack) {
    StaticDTO::SetLevelType(LevelTypeEnum::KINGDOM);
    StaticDTO::SetAttackRegionId(regionId);
    StaticDTO::SetAttackKingdomId(kingdomId);
    StaticDTO::SetKingdomAttackBack(attackBack);
    if (attackStartCallBack) attackStartCallBack();
}

void CustomSceneManager::PlayAttackKingdom(const std::string& kingdomId, int regionId) {
    StartAttack(kingdomId, regionId, false);
    LoadRandomLevelScene();
}

void CustomSceneManager::PlayAttackBackKingdom(const std::string& kingdomId, int regionId,
                                               int level) {
    // Runs before the level check, so the random fallback is still played as an attack-back on the
    // same region.
    StartAttack(kingdomId, regionId, true);
    const auto levels = GetAllLevelsScenes();
    if (level < 1 || level > static_cast<int>(levels.size())) {
        // The level number comes from the server; one this build does not
        // have must not index past the list. Play a random level instead.
        engine::Log::Error("Attack-back on level " + std::to_string(level) +
                           ", which this build does not have; playing a random level");
        LoadRandomLevelScene();
        return;
    }
    // Levels count from 1 and the list from 0: level 3 loads levels[2], the third level scene in
    // build order, whatever number its path contains.
    engine::SceneManager::LoadScene(levels[static_cast<std::size_t>(level - 1)]);
}
