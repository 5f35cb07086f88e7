/*
 * Writes given values into a row's name, region count, warning and house image. The setters look
 * their reference up at each call and skip one that is unset, so a partly wired row still shows
 * the rest.
 */
#include "game/online/PlayerInfo.h"

void PlayerInfo::SetName(const std::string& shownName) {
    if (engine::Text* label = playerNameTMP.Get()) label->SetText(shownName);
}

void PlayerInfo::SetRegionsCount(int count) {
    engine::Text* label = regionsCountTMP.Get();
    if (!label) return;
    if (count == 0) {
        label->SetText("-");
    } else if (count == 1) {
        label->SetText(std::to_string(count) + " region");
    } else {
        label->SetText(std::to_string(count) + " regions");
    }
}

void PlayerInfo::SetAttacked(bool attacked) {
    if (engine::GameObject* warning = attackedWarning.Get()) warning->SetActive(attacked);
}

void PlayerInfo::SetHouse(const glm::vec4& color) {
    if (engine::Image* image = houseImage.Get()) image->SetColor(color);
}
