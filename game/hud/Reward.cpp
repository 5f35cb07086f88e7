/*
 * Writes the label and plays its animation, skipping whichever is unset.
 */
#include "game/hud/Reward.h"

void Reward::SetText(const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
    if (engine::LegacyAnimation* animation = rewardAnimation.Get()) animation->Play();
}
