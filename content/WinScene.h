#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

// The results screen while it is a placeholder: the won level's stars and
// time from the cross-scene state, the next level or the map.
class WinScene : public engine::Component {
    ENGINE_COMPONENT(WinScene)
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stars;
    engine::Ref<engine::Text> time;

    void Start() override;
    void OnNextLevelButton();
    void OnMapButton();
};

namespace content {

// "Canvas/Title", "Canvas/Stars", "Canvas/Time", "Canvas/NextLevelButton",
// "Canvas/MapButton".
void BuildWinScene(engine::Scene& scene);

}  // namespace content
