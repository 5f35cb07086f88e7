#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The results screen while it is a placeholder: the won level's stars and
// time from the cross-scene state, the next level or the map.
class WinScene : public engine::Component {
    ENGINE_COMPONENT(WinScene)
  public:
    void OnNextLevelButton();
    void OnMapButton();

    void Start() override;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stars;
    engine::Ref<engine::Text> time;
};
