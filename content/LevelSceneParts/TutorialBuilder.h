#pragma once

#include <vector>

#include "content/TutorialPages.h"

namespace engine {
class Scene;
}

namespace content {

struct LevelSceneRefs;

// The first-visit tutorial overlay, hidden, under the level's modals: its
// frame and bubble templates, the page counter, the countdown slider, and
// the pages' targets looked up in the scene built so far. A page whose
// target is missing is left out with a log line.
void BuildLevelTutorial(engine::Scene& scene, const std::vector<TutorialPage>& pages,
                        LevelSceneRefs& refs);

}  // namespace content
