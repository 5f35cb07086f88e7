/*
 * Writes the cached lives count to the label as decimal text, at start and whenever
 * UpdateLivesText is called.
 */
#include "game/state/Lives.h"

#include <string>

#include "game/state/CustomPlayerPrefs.h"

void Lives::Start() {
    UpdateLivesText();
}

void Lives::UpdateLivesText() {
    SetLivesText(CustomPlayerPrefs::GetCachedLives());
}

void Lives::SetLivesText(int lives) {
    if (engine::Text* label = livesText.Get()) {
        label->SetText(std::to_string(lives));
    }
}
