/*
 * Hands the button's level number to the map scene, if one is set.
 */
#include "game/menus/LevelButton.h"

void LevelButton::OnClick() {
    if (LevelsMenuScene* scene = menu.Get()) scene->Play(level);
}
