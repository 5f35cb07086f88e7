/*
 * Selects the music at start and, on the journey button, stores the level type before the levels
 * menu loads.
 */
#include "game/menus/StartMenuScene.h"

#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AudioManager.h"

void StartMenuScene::Start() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayGameMusic(false);
}

void StartMenuScene::OnJourneyButton() {
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    CustomSceneManager::LoadLevelsMenu();
}
