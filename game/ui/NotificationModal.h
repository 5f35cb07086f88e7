#pragma once

#include "engine/core/Routine.h"
#include "game/ui/Modal.h"

// A modal that closes itself a while after it opens.
class NotificationModal : public Modal {
    ENGINE_COMPONENT(NotificationModal)
  public:
    static constexpr float SHOWN_SECONDS = 2.0f;

    // Shows the notice, then closes it after SHOWN_SECONDS of real time.
    void Open() override;

  private:
    engine::Routine CloseLater();
};
