#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A label showing the player's lives count.
class Lives : public engine::Component {
    ENGINE_COMPONENT(Lives)
  public:
    void Start() override;

    // Shows the cached lives count.
    void UpdateLivesText();
    // Nothing happens without a label.
    void SetLivesText(int lives);

    // Set in the scene; may be absent.
    engine::Ref<engine::Text> livesText;
};
