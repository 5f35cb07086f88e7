/*
 * Starts a chosen level as a journey run while lives remain, and leads back to the start menu.
 */
#include "game/menus/LevelsMenuScene.h"

#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"

void LevelsMenuScene::Start() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->ToggleGameMusic(true, false);
}

void LevelsMenuScene::Play(int level) {
    if (CustomPlayerPrefs::GetCachedLives() <= 0) return;  // the button is off then too
    // Set before the load, so it is in place when the level's scene starts.
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    CustomSceneManager::LoadScene(Utils::GetLevelSceneName(level));
}

void LevelsMenuScene::OnBackButton() {
    CustomSceneManager::LoadStartMenu();
}
