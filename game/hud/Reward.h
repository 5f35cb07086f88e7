#pragma once

#include <string>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// A counter label that bumps whenever its text is set.
class Reward : public engine::Component {
    ENGINE_COMPONENT(Reward)
  public:
    void SetText(const std::string& value);

    engine::Ref<engine::LegacyAnimation> rewardAnimation;  // may be none
    engine::Ref<engine::Text> text;
};
