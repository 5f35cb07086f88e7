#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

// Sizes of text as it would be drawn, for layout (content size fitting).
// The desktop backend installs the font's own measure; until then an
// estimate from DejaVu Sans' average advance and line height is used, so
// layouts stay deterministic without a font.
class TextMetrics {
  public:
    // Size in pixels of the text at a font size; wrapWidth > 0 wraps lines
    // at that width. Empty text measures zero.
    using Measurer = std::function<glm::vec2(const std::string& text, float fontSize, bool bold,
                                             float wrapWidth)>;

    static glm::vec2 Measure(const std::string& text, float fontSize, bool bold, float wrapWidth);
    // An empty function restores the estimate.
    static void SetMeasurer(Measurer measurer);
    static glm::vec2 Estimate(const std::string& text, float fontSize, bool bold, float wrapWidth);
};

}  // namespace engine
