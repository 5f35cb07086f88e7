#pragma once

namespace engine {
class Scene;
}

namespace content {

// The start menu: the title, a "JourneyButton", and the persistent services
// (content/PersistentServices.h).
void BuildStartMenuScene(engine::Scene& scene);

}  // namespace content
