#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class KingdomTutorial;

namespace content {

// One page of the kingdom map's first-visit tour.
struct KingdomTourPage {
    std::string target;  // object path from the scene root
    std::string text;
    glm::vec2 size{-1.0f, -1.0f};  // (-1, -1): automatic
    int seconds = 6;
};

// The pages of content/data/kingdom-tour.json; none (with a log line) when
// the file is missing or malformed.
std::vector<KingdomTourPage> LoadKingdomTourPages();
std::optional<std::vector<KingdomTourPage>> ParseKingdomTourPages(const std::string& text,
                                                                  std::string* error);

// The tour's overlay, hidden, under the modals canvas, with the pages whose
// targets the scene built so far holds (a missing one is logged and left out).
KingdomTutorial* BuildKingdomTour(engine::Scene& scene, engine::Transform& modalsCanvas,
                                  const std::vector<KingdomTourPage>& pages);

}  // namespace content
