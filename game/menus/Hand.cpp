/*
 * Polls the touch count and, on a touch, stores the completion that LevelsMenu::ShowTutorial
 * reads, then deactivates its own object.
 */
#include "game/menus/Hand.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/state/CustomPlayerPrefs.h"

void Hand::Update() {
    if (engine::Input::GetTouchCount() == 0) return;
    CustomPlayerPrefs::CompleteLevelsMenuTutorial();
    GetGameObject().SetActive(false);
}
