#include "game/level/DuelLevelManager.h"

#include "game/state/CustomSceneManager.h"

void DuelLevelManager::Retry() {
    CustomSceneManager::ReloadScene();
}

void DuelLevelManager::Restart() {
    CustomSceneManager::ReloadScene();
}

void DuelLevelManager::Quit() {
    LevelManager::Quit();
    CustomSceneManager::LoadLevelsMenu();
}
