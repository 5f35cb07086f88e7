#pragma once

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

// The start menu's own behaviour while it is a placeholder: the menus'
// music, and the journey button.
class StartMenuScene : public engine::Component {
    ENGINE_COMPONENT(StartMenuScene)
  public:
    void Start() override;
    // Starts a journey on the levels map.
    void OnJourneyButton();
};

namespace content {

// The start menu: the title, a "JourneyButton", and the persistent managers
// ("AudioManager", "NotificationsManager", "PrefabsHolder") that survive
// every later scene. Loading it again keeps the first managers.
void BuildStartMenuScene(engine::Scene& scene);

}  // namespace content
