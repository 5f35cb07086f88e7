#pragma once

#include "engine/core/Component.h"

// What the HUD and pause-menu buttons of a level call. A level scene holds
// three mode controllers and only the enabled one runs, so each operation
// goes to the running controller (LevelManager::singleton) at click time, or
// to the level camera.
class LevelButtons : public engine::Component {
    ENGINE_COMPONENT(LevelButtons)
  public:
    void Retry();
    void Restart();
    void Resume();
    void Quit();
    void Pause();
    void SelectHam();
    void SelectPepper();
    void SelectMushroom();
    void CloseMarket();
    void RecenterCamera();
    // The HUD's market button.
    void OpenMarket();
};
