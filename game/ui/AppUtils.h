#pragma once

#include <functional>

#include "engine/ui/ColorGradient.h"

namespace engine {
class GameObject;
}
class OneButtonPopUp;
class TwoButtonsPopUp;

// Fills and shows the two popups that more than one screen shows.
class AppUtils {
  public:
    // "OH - OH": not enough lives; its OK button ("Market") closes the popup
    // and opens the market. The second button keeps what it had.
    static void ShowNotEnoughLivesPopUp(TwoButtonsPopUp& twoButtonsPopUp,
                                        engine::GameObject& market);
    static void ClosePopUpAndOpenMarket(TwoButtonsPopUp& twoButtonsPopUp,
                                        engine::GameObject& market);
    // "Wonderful!": there is no level after this one yet.
    static void ShowNoMoreLevelsPopUp(OneButtonPopUp& popUp,
                                      const engine::ColorGradient& greenGradient,
                                      std::function<void()> okCallback);
};
