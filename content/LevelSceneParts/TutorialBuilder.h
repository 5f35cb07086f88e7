#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/TutorialPages.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

struct LevelSceneRefs;

// The tours' templates, hidden: a hollow highlight frame, and a text bubble
// hanging from its corner `pivot` (top-left, or bottom-right when mirrored).
engine::GameObject* BuildFrame(engine::Scene& scene, engine::Transform& parent);
engine::GameObject* BuildBubble(engine::Scene& scene, engine::Transform& parent,
                                const std::string& name, const glm::vec2& pivot);

// The first-visit tutorial overlay, hidden, under the level's modals: its
// frame and bubble templates, the page counter, the countdown slider, and
// the pages' targets looked up in the scene built so far. A page whose
// target is missing is left out with a log line.
void BuildLevelTutorial(engine::Scene& scene, const std::vector<TutorialPage>& pages,
                        LevelSceneRefs& refs);

}  // namespace content
