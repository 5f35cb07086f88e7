#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/BringToFront.h"

// A dialog that opens at once and closes through its animator's "close"
// state, then runs an optional callback. Its waits are in real time, so it
// closes while the game is paused.
class Modal : public BringToFront {
    ENGINE_COMPONENT(Modal)
  public:
    // The animator state that hides the dialog.
    static inline const std::string CLOSE_ANIMATION = "close";

    void Awake() override;

    // Shows the dialog.
    virtual void Open();
    virtual void Close();
    // Plays "close"; once it has played past its end the object is
    // deactivated and the callback runs. Without an animator (or without a
    // "close" state) the dialog hides at once.
    void Close(std::function<void()> callback);

  protected:
    // The animator on the object, looked up again while none has been found:
    // a subclass with its own Awake, or an animator added later, still works.
    engine::Animator* GetAnimator();

    engine::Ref<engine::Animator> animator;

  private:
    void CloseNow(const std::function<void()>& callback);
    engine::Routine CloseWatcher(std::function<void()> callback);
};
