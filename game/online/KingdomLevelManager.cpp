#include "game/online/KingdomLevelManager.h"

#include "game/state/CustomSceneManager.h"

void KingdomLevelManager::Retry() {
    CustomSceneManager::ReloadScene();
}

void KingdomLevelManager::Restart() {
    CustomSceneManager::ReloadScene();
}

void KingdomLevelManager::Quit() {
    CustomSceneManager::LoadKingdomMenu();
}

void KingdomLevelManager::EnableTimer() {
    countDownDirection = 1;
    timerSeconds = 0.0f;
    timerEnabled = true;
    ShowTimerLabel();
}
