/*
 * Passes the middle button and its label to the base popup's shared helpers.
 */
#include "game/ui/ThreeButtonsPopUp.h"

void ThreeButtonsPopUp::SetMiddleButtonCallBack(std::function<void()> action) {
    ReplaceCodeActions(middleButton, std::move(action));
}

void ThreeButtonsPopUp::SetMiddleButtonText(const std::string& text) {
    SetLabel(middleButtonText, text);
}
