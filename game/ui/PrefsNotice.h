#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Tells the player what the preference store had to do (a damaged store put
// aside, a read-only one, progress that cannot be saved). Every scene has
// one: a message raised while it is open shows there, one raised before it
// shows when it starts. The message stays for SHOWN_SECONDS of real time.
class PrefsNotice : public engine::Component {
    ENGINE_COMPONENT(PrefsNotice)
  public:
    static constexpr float SHOWN_SECONDS = 6.0f;

    // Set by the scene builder: the panel shown with the message, and its label.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;

    void Update() override;

  private:
    double hideAt = 0.0;
};
