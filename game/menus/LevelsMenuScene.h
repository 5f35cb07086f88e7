#pragma once

#include "engine/core/Component.h"

// The levels map while it is a placeholder: a grid of level buttons, the
// next unwon level the last one open, and a way back to the start menu.
class LevelsMenuScene : public engine::Component {
    ENGINE_COMPONENT(LevelsMenuScene)
  public:
    // Plays a level as a journey run.
    void Play(int level);
    void OnBackButton();

    void Start() override;
};
