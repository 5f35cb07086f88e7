#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Text.h"
#include "game/ui/BringToFront.h"
#include "game/ui/Modal.h"

// A message popup with a title, a message and an OK button. Callers set the
// texts and actions they need before Show(); what they leave keeps its last
// value. The labels, button, presets and modalScript are set in the scene;
// any of them may be missing, and then the calls that use it do nothing.
class OneButtonPopUp : public BringToFront {
    ENGINE_COMPONENT(OneButtonPopUp)
  public:
    // --- showing -----------------------------------------------------------------
    void Show();
    // The modal's animated close when there is one, else hides at once.
    void Close();
    // The popup's own active flag, whatever its parents.
    bool IsActive() const;
    // A copy of the popup's object under the same parent, in the popup's
    // current state but without the actions code added to its buttons.
    OneButtonPopUp* New();

    // --- contents ------------------------------------------------------------------
    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    void SetOkButtonText(const std::string& text);
    void SetTitleGradient(const engine::ColorGradient& gradient);
    const engine::ColorGradient& GetRedGradient() const { return redGradient; }
    const engine::ColorGradient& GetGreenGradient() const { return greenGradient; }
    // Makes the action the OK button's only code action; actions bound to
    // the button in the scene stay.
    void SetOkCallBack(std::function<void()> action);

    // --- set in the scene ------------------------------------------------------
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    engine::ColorGradient redGradient;
    engine::ColorGradient greenGradient;
    // Optional: animates the close when set.
    engine::Ref<Modal> modalScript;

  protected:
    // The clone's component that corresponds to this one.
    template <class T>
    T* CloneAs() {
        return dynamic_cast<T*>(CloneComponentOfObject());
    }
    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
    static void ReplaceCodeActions(const engine::Ref<engine::Button>& button,
                                   std::function<void()> action);

  private:
    engine::Component* CloneComponentOfObject();
};
