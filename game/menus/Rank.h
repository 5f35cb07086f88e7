#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// One row of the ranks list: a title and the stars it takes.
class Rank : public engine::Component {
    ENGINE_COMPONENT(Rank)
  public:
    void SetName(const std::string& title);
    void SetStars(int stars);

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> starsText;
};
