#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// Shows the player's stored bottle count.
class Bottles : public engine::Component {
    ENGINE_COMPONENT(Bottles)
  public:
    void Start() override;
    // Reads the store again and shows it.
    void UpdateBottlesText();

    engine::Ref<engine::Text> bottlesText;  // may be none
};
