/*
 * Sets the animator's walk parameter each time the cat is enabled.
 */
#include "game/menus/StartMenuCat.h"

void StartMenuCat::OnEnable() {
    if (engine::Animator* walker = animator.Get()) walker->SetBool(WALK_PARAM, true);
}
