/*
 * Puts the stored bottle count on the label at start and again on request.
 */
#include "game/hud/Bottles.h"

#include <string>

#include "game/state/CustomPlayerPrefs.h"

void Bottles::Start() {
    UpdateBottlesText();
}

void Bottles::UpdateBottlesText() {
    if (engine::Text* label = bottlesText.Get())
        label->SetText(std::to_string(CustomPlayerPrefs::GetBottles()));
}
