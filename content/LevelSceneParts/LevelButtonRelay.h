#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A level scene holds three mode controllers and only the enabled one runs,
// so the HUD and dialog buttons are bound to this relay, which calls the
// running controller (LevelManager::singleton) at click time.
class LevelButtonRelay : public engine::Component {
    ENGINE_COMPONENT(LevelButtonRelay)
  public:
    void Pause();
    void Resume();
    void Retry();
    void Quit();
    void OpenMarket();
    void CloseMarket();
    // Hides the tutorial overlay and lets the paused run go on.
    void CloseTutorial();

    // The tutorial overlay the journey controller shows on a first visit.
    engine::Ref<engine::GameObject> tutorial;
};
