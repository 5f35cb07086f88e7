/*
 * Measures text through an installed function, or estimates it from an average character width
 * when none is set. Measure chooses between the two on every call, so a newly set measurer applies
 * from the next one. The estimate wraps each paragraph word by word and multiplies the line count
 * by a fixed line height.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/ui/InputField.h"

namespace engine {

namespace {
constexpr float ADVANCE = 0.55f;  // DejaVu Sans' average advance per em
constexpr float BOLD_ADVANCE = 0.62f;
constexpr float LINE_HEIGHT = 1.17f;  // its line skip per em

TextMetrics::Measurer& Installed() {
    static TextMetrics::Measurer measurer;
    return measurer;
}
}  // namespace

glm::vec2 TextMetrics::Measure(const std::string& text, float fontSize, bool bold,
                               float wrapWidth) {
    // Handled before the choice, so both ways agree on empty text and the measurer is not called
    // for it.
    if (text.empty() || fontSize <= 0.0f) return glm::vec2(0.0f);
    if (const Measurer& m = Installed()) return m(text, fontSize, bold, wrapWidth);
    return Estimate(text, fontSize, bold, wrapWidth);
}

void TextMetrics::SetMeasurer(Measurer measurer) {
    Installed() = std::move(measurer);
}

glm::vec2 TextMetrics::Estimate(const std::string& text, float fontSize, bool bold,
                                float wrapWidth) {
    if (text.empty() || fontSize <= 0.0f) return glm::vec2(0.0f);
    const float advance = fontSize * (bold ? BOLD_ADVANCE : ADVANCE);
    const auto widthOf = [advance](const std::string& s) {
        return static_cast<float>(InputField::CountCharacters(s)) * advance;
    };
    float widest = 0.0f;
    int lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        // Greedy word wrap, as SDL_ttf wraps.
        std::istringstream words(paragraph);
        std::string line;
        // Starts at 1 so that a blank line still takes up height.
        int paragraphLines = 1;
        for (std::string word; words >> word;) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // At font size 20 a character is 11 wide. With a wrap width of 60, "aa bb" fits at 55
            // and adding "cc" makes 88, so a second line starts and the height is 2 * 20 * 1.17 =
            // 46.8. A single word that is too wide keeps its line, without a blank one before it.
            if (wrapWidth > 0.0f && !line.empty() && widthOf(candidate) > wrapWidth) {
                widest = std::max(widest, widthOf(line));
                line = word;
                ++paragraphLines;
            } else {
                line = candidate;
            }
        }
        widest = std::max(widest, widthOf(line));
        lines += paragraphLines;
    }
    // getline yields no empty last line after a closing newline, so "a\n" would otherwise count as
    // one line.
    if (!text.empty() && text.back() == '\n') ++lines;
    // A word wider than the wrap width is reported as filling it.
    if (wrapWidth > 0.0f) widest = std::min(widest, wrapWidth);
    return {widest, static_cast<float>(std::max(lines, 1)) * fontSize * LINE_HEIGHT};
}

}  // namespace engine
