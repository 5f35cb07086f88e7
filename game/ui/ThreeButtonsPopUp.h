#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/TwoButtonsPopUp.h"

// A message popup with a third button between the other two.
class ThreeButtonsPopUp : public TwoButtonsPopUp {
    ENGINE_COMPONENT(ThreeButtonsPopUp)
  public:
    ThreeButtonsPopUp* New() { return CloneAs<ThreeButtonsPopUp>(); }

    // Same replacing rule as SetOkCallBack, on the middle button.
    void SetMiddleButtonCallBack(std::function<void()> action);
    void SetMiddleButtonText(const std::string& text);

    // --- set in the scene ------------------------------------------------------
    engine::Ref<engine::Button> middleButton;
    engine::Ref<engine::Text> middleButtonText;
};
