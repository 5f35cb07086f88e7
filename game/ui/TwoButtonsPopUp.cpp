/*
 * Applies the base popup's replace and label helpers to the second button, and changes its picture
 * when an image is set.
 */
#include "game/ui/TwoButtonsPopUp.h"

void TwoButtonsPopUp::SetCloseCallBack(std::function<void()> action) {
    ReplaceCodeActions(closeButton, std::move(action));
}

void TwoButtonsPopUp::SetCloseButtonText(const std::string& text) {
    SetLabel(closeButtonText, text);
}

void TwoButtonsPopUp::SetCloseButtonBackground(const std::string& picture) {
    if (engine::Image* image = buttonImage.Get()) image->SetSprite(picture);
}
