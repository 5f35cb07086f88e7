/*
 * Writes a row's title and star count into whichever labels are set.
 */
#include "game/menus/Rank.h"

void Rank::SetName(const std::string& title) {
    if (engine::Text* label = nameText.Get()) label->SetText(title);
}

void Rank::SetStars(int stars) {
    if (engine::Text* label = starsText.Get()) label->SetText(std::to_string(stars));
}
