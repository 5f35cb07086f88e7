#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/OneButtonPopUp.h"

// A message popup with a second button beside OK.
class TwoButtonsPopUp : public OneButtonPopUp {
    ENGINE_COMPONENT(TwoButtonsPopUp)
  public:
    TwoButtonsPopUp* New() { return CloneAs<TwoButtonsPopUp>(); }

    // Same replacing rule as SetOkCallBack, on the second button.
    void SetCloseCallBack(std::function<void()> action);
    void SetCloseButtonText(const std::string& text);
    // Puts the picture on the second button's image.
    void SetCloseButtonBackground(const std::string& picture);

    // --- set in the scene ------------------------------------------------------
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeButtonText;
    engine::Ref<engine::Image> buttonImage;
    // A green button picture that callers put on the second button.
    std::string greenButton;
};
