#pragma once

#include "engine/core/Component.h"

// The start menu's own behaviour while it is a placeholder: the menus'
// music, and the journey button.
class StartMenuScene : public engine::Component {
    ENGINE_COMPONENT(StartMenuScene)
  public:
    // Starts a journey on the levels map.
    void OnJourneyButton();

    void Start() override;
};
