/*
 * Fills the results labels once at start from the cross-scene state, skipping those not set, then
 * leads on to the next level or the map.
 */
#include "game/menus/WinScene.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"

void WinScene::Start() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayWin();
    const int level = StaticDTO::GetLevel();
    if (engine::Text* label = title.Get()) label->SetText("Level " + std::to_string(level));
    if (engine::Text* label = stars.Get()) {
        // Kept within 0 to 3 so that neither string gets a negative length: 2 stars give "**-", 5
        // give "***".
        const int count = std::max(0, std::min(3, StaticDTO::GetStars()));
        label->SetText(std::string(static_cast<std::size_t>(count), '*') +
                       std::string(static_cast<std::size_t>(3 - count), '-'));
    }
    if (engine::Text* label = time.Get())
        label->SetText(Utils::GetTimeMMSSMMM(StaticDTO::GetWinTime()));
}

void WinScene::OnNextLevelButton() {
    const int next = StaticDTO::GetLevel() + 1;
    // After the last level there is nothing to load next, so the map opens.
    if (!CustomSceneManager::ExistsLevel(next)) {
        CustomSceneManager::LoadLevelsMenu();
        return;
    }
    CustomSceneManager::LoadScene(Utils::GetLevelSceneName(next));
}

void WinScene::OnMapButton() {
    CustomSceneManager::LoadLevelsMenu();
}
