#pragma once

namespace engine {
class Scene;
}

namespace content {

// The start-up component of a scene, with the push banner's template (a
// strip at the top of the screen, above every dialog, hidden).
void BuildStartUpServices(engine::Scene& scene);

}  // namespace content
