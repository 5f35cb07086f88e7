#pragma once

namespace engine {
class Scene;
}

namespace content {

// The levels map: "Canvas/Levels/Level (N)" buttons, "Canvas/BackButton".
void BuildLevelsMenuScene(engine::Scene& scene);

}  // namespace content
