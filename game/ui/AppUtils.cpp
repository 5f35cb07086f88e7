/*
 * Fills a shared popup with its texts and its OK action, then shows it. The not-enough-lives popup
 * leads on to ClosePopUpAndOpenMarket when OK is pressed; the no-more-levels popup runs the action
 * its caller passes in.
 */
#include "game/ui/AppUtils.h"

#include "engine/core/GameObject.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/TwoButtonsPopUp.h"

void AppUtils::ShowNotEnoughLivesPopUp(TwoButtonsPopUp& twoButtonsPopUp,
                                       engine::GameObject& market) {
    twoButtonsPopUp.SetTitle(PurloCatConstants::OH_OH);
    twoButtonsPopUp.SetMessage(PurloCatConstants::NOT_ENOUGH_LIVES);
    twoButtonsPopUp.SetOkButtonText(PurloCatConstants::MARKET);
    // Handles, not references: the popup and the market may be gone by the
    // time the player presses the button.
    engine::Ref<TwoButtonsPopUp> popUp(&twoButtonsPopUp);
    engine::Ref<engine::GameObject> marketRef(&market);
    // The handles are captured by value and checked on the press; if either object is gone, the
    // press does nothing here.
    twoButtonsPopUp.SetOkCallBack([popUp, marketRef] {
        if (popUp && marketRef) ClosePopUpAndOpenMarket(*popUp, *marketRef);
    });
    twoButtonsPopUp.Show();
}

void AppUtils::ClosePopUpAndOpenMarket(TwoButtonsPopUp& twoButtonsPopUp,
                                       engine::GameObject& market) {
    twoButtonsPopUp.Close();
    // The market opens right after the close request, without waiting for the popup to finish
    // closing.
    market.SetActive(true);
}

void AppUtils::ShowNoMoreLevelsPopUp(OneButtonPopUp& popUp,
                                     const engine::ColorGradient& greenGradient,
                                     std::function<void()> okCallback) {
    popUp.SetTitle("Wonderful!");
    popUp.SetTitleGradient(greenGradient);
    popUp.SetMessage("Stick around, a few more levels will be built soon!");
    // Nothing is added to the caller's action, not even closing the popup.
    popUp.SetOkCallBack(std::move(okCallback));
    popUp.Show();
}
