#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/Modal.h"

// The loading overlay: growing dots while a server request runs, and a
// time-out that reports a failure. Each overlay is a clone of the template
// that PrefabsHolder holds, and destroys itself once closed.
class Loading : public engine::Component {
    ENGINE_COMPONENT(Loading)
  public:
    static constexpr float TIMEOUT_SECONDS = 15.0f;
    static constexpr float DOTS_SECONDS = 0.2f;
    // Past this many characters the dots start again from one.
    static constexpr std::size_t MAX_DOTS_LENGTH = 18;

    // Set in the template.
    engine::Ref<engine::Text> dotsText;
    engine::Ref<Modal> modal;

    // Opens the overlay; after TIMEOUT_SECONDS of real time the callback
    // runs (when present) and the overlay closes.
    void StartLoading(std::function<void()> timeoutCallback);
    // Closes the overlay and destroys it when the close has finished.
    void StopLoading();
    bool IsClosing() const { return closing; }

  private:
    engine::Routine Dots();
    engine::Routine TimeOut(std::function<void()> timeoutCallback);

    bool closing = false;
};
