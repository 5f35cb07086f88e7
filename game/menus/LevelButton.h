#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/LevelsMenuScene.h"

// One button of the levels map; remembers its level for the click.
class LevelButton : public engine::Component {
    ENGINE_COMPONENT(LevelButton)
  public:
    // Plays the level through the map.
    void OnClick();

    int level = 1;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<LevelsMenuScene> menu;
};
