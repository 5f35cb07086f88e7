#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/Modal.h"

// The in-game banner of a push message: opens, and closes itself after
// SHOWN_SECONDS of scaled time (a paused game keeps it open), then goes.
class Notification : public engine::Component {
    ENGINE_COMPONENT(Notification)
  public:
    static constexpr float SHOWN_SECONDS = 3.0f;

    void Show();
    // A newer message on the banner already showing: its text, and 3 s again.
    void Replace(const std::string& text);
    void CloseNotification();

    // Set in the template. The text is shown as it came, with no markup.
    engine::Ref<engine::Text> messageTMP;
    engine::Ref<Modal> modal;
};
