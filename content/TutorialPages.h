#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

// One page of a level's first-visit tutorial: what it frames (an object path
// from the scene root), the bubble's text and the frame's size ((-1, -1):
// automatic).
struct TutorialPage {
    std::string target;
    std::string text;
    glm::vec2 size{-1.0f, -1.0f};
};

// The pages of level N from content/data/tutorials.json, in order; none when
// the level has none. A file that is missing or malformed is logged and counts
// as no pages.
std::vector<TutorialPage> LoadTutorialPages(int level);
// The same from a JSON text; nullopt with a reason when it is malformed.
std::optional<std::vector<TutorialPage>> ParseTutorialPages(const std::string& text, int level,
                                                            std::string* error);

}  // namespace content
