#include "game/level/JourneyLevelManager.h"

#include "game/level/Level.h"
#include "game/state/CustomSceneManager.h"

void JourneyLevelManager::Retry() {
    CustomSceneManager::ReloadScene();
}

void JourneyLevelManager::Restart() {
    CustomSceneManager::ReloadScene();
}

void JourneyLevelManager::Quit() {
    LevelManager::Quit();
    CustomSceneManager::LoadLevelsMenu();
}

void JourneyLevelManager::EnableTimer() {
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    if (!level) return;
    const float seconds = level->GetTimerSeconds();
    if (seconds == -1.0f) return;
    timerEnabled = true;
    ShowTimerLabel();
    timerSeconds = seconds;
}
