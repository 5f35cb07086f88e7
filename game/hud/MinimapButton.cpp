/*
 * Switches the minimap's camera object and its frame on or off together and stores the choice,
 * which Start reads back to reopen the map.
 */
#include "game/hud/MinimapButton.h"

#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/Modal.h"

void MinimapButton::Start() {
    EnableMiniMap();
}

void MinimapButton::EnableMiniMap() {
    if (CustomPlayerPrefs::IsMiniMapEnabled()) OpenMiniMap();
}

void MinimapButton::OpenMiniMap() {
    if (engine::GameObject* camera = miniMapCamera.Get()) camera->SetActive(true);
    if (Modal* frame = minimapModal.Get()) frame->Open();
    CustomPlayerPrefs::SetMiniMapEnabled(true);
}

void MinimapButton::CloseMiniMap() {
    if (engine::GameObject* camera = miniMapCamera.Get()) camera->SetActive(false);
    if (Modal* frame = minimapModal.Get()) frame->Close();
    CustomPlayerPrefs::SetMiniMapEnabled(false);
}

void MinimapButton::ToggleMiniMap() {
    const Modal* frame = minimapModal.Get();
    // With no frame set this stays false, so each toggle goes to OpenMiniMap and none closes the
    // camera.
    const bool shown = frame && frame->GetGameObject().IsActiveSelf() && frame->IsEnabled();
    if (shown) {
        CloseMiniMap();
    } else {
        OpenMiniMap();
    }
}
