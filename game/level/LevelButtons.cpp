/*
 * Passes each click straight to the running mode controller or the level camera and keeps no state
 * of its own. Virtual operations such as Retry and Quit therefore act by the rules of the mode
 * being played.
 */
#include "game/level/LevelButtons.h"

#include "game/hud/CameraController.h"
#include "game/level/LevelManager.h"

namespace {
// Looked up again on each click rather than stored. With no controller registered this is null and
// the click does nothing.
LevelManager* Running() {
    return LevelManager::singleton.Get();
}
}  // namespace

void LevelButtons::Retry() {
    if (LevelManager* manager = Running()) manager->Retry();
}

void LevelButtons::Restart() {
    if (LevelManager* manager = Running()) manager->Restart();
}

void LevelButtons::Resume() {
    if (LevelManager* manager = Running()) manager->Resume();
}

void LevelButtons::Quit() {
    if (LevelManager* manager = Running()) manager->Quit();
}

void LevelButtons::Pause() {
    if (LevelManager* manager = Running()) manager->Pause();
}

void LevelButtons::SelectHam() {
    if (LevelManager* manager = Running()) manager->SelectHam();
}

void LevelButtons::SelectPepper() {
    if (LevelManager* manager = Running()) manager->SelectPepper();
}

void LevelButtons::SelectMushroom() {
    if (LevelManager* manager = Running()) manager->SelectMushroom();
}

void LevelButtons::CloseMarket() {
    if (LevelManager* manager = Running()) manager->CloseMarket();
}

// Goes to the camera directly, so it works without a mode controller.
void LevelButtons::RecenterCamera() {
    if (CameraController* camera = CameraController::singleton.Get()) camera->Recenter();
}

void LevelButtons::OpenMarket() {
    if (LevelManager* manager = Running()) manager->OpenMarket();
}
