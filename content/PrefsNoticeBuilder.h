#pragma once

namespace engine {
class Scene;
}

namespace content {

// A canvas above everything else with the preference store's messages for the
// player (hidden until there is one); every game scene gets one.
void BuildPrefsNotice(engine::Scene& scene);

}  // namespace content
