/*
 * Passes a button's action to the level controller registered at the moment of the click, and does
 * nothing when there is none.
 */
#include "content/LevelSceneParts/LevelButtonRelay.h"

#include "game/level/LevelManager.h"

namespace {
LevelManager* Running() {
    return LevelManager::singleton.Get();
}
}  // namespace

void LevelButtonRelay::Pause() {
    if (LevelManager* manager = Running()) manager->Pause();
}

void LevelButtonRelay::Resume() {
    if (LevelManager* manager = Running()) manager->Resume();
}

void LevelButtonRelay::Retry() {
    if (LevelManager* manager = Running()) manager->Retry();
}

void LevelButtonRelay::Quit() {
    if (LevelManager* manager = Running()) manager->Quit();
}

void LevelButtonRelay::OpenMarket() {
    if (LevelManager* manager = Running()) manager->OpenMarket();
}

void LevelButtonRelay::CloseMarket() {
    if (LevelManager* manager = Running()) manager->CloseMarket();
}

// The two steps are independent: an unset overlay does not stop the resume, and the overlay is
// hidden even when no controller is registered.
void LevelButtonRelay::CloseTutorial() {
    if (engine::GameObject* overlay = tutorial.Get()) overlay->SetActive(false);
    if (LevelManager* manager = Running()) manager->Resume();
}
