#pragma once

namespace engine {
class Scene;
}

namespace content {

// The start menu: the title, a "JourneyButton", and the persistent managers
// ("AudioManager", "NotificationsManager", "PrefabsHolder") that survive
// every later scene. Loading it again keeps the first managers.
void BuildStartMenuScene(engine::Scene& scene);

}  // namespace content
