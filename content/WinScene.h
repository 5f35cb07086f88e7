#pragma once

namespace engine {
class Scene;
}

namespace content {

// "Canvas/Title", "Canvas/Stars", "Canvas/Time", "Canvas/NextLevelButton",
// "Canvas/MapButton".
void BuildWinScene(engine::Scene& scene);

}  // namespace content
