#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Modal;

// Shows and hides the minimap and keeps the player's choice in the store,
// so the next level's minimap comes back as this one was left.
class MinimapButton : public engine::Component {
    ENGINE_COMPONENT(MinimapButton)
  public:
    // --- set in the scene ----------------------------------------------------------
    engine::Ref<engine::GameObject> miniMapCamera;  // the minimap camera's object
    engine::Ref<Modal> minimapModal;                // the minimap's frame

    // Opens the minimap when the stored choice is on; otherwise leaves it as
    // the scene has it.
    void EnableMiniMap();
    void OpenMiniMap();
    void CloseMiniMap();
    void ToggleMiniMap();

    void Start() override;
};
