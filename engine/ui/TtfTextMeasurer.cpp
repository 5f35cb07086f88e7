#include "engine/ui/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Fonts stay open for the life of the process: the window's text renderer
// may shut SDL_ttf down first, after which closing them would be unsafe.
class FontCache {
  public:
    TTF_Font* Get(int pixelSize, bool bold) {
        const auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const auto file =
            TtfTextMeasurer::FontFolder() / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        fonts[key] = font;
        return font;
    }

  private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
};

int Width(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Greedy word wrap, as the renderer wraps: words move to the next line when
// the line would pass the width; a word longer than the width stands alone.
std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, float wrapWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (wrapWidth <= 0.0f) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', start);
            const std::string word = paragraph.substr(start, space - start);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && Width(font, candidate) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos) break;
            start = space + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::filesystem::path TtfTextMeasurer::FontFolder() {
    if (const char* folder = std::getenv("PURLOCAT_FONT_DIR"); folder && *folder) return folder;
    return "/usr/share/fonts/truetype/dejavu";
}

bool TtfTextMeasurer::Install() {
    // Counted: the window's text renderer starts and stops SDL_ttf as well.
    if (TTF_Init() != 0) {
        Log::Warning(std::string("text is measured by estimate: cannot start SDL_ttf: ") +
                     TTF_GetError());
        return false;
    }
    // Never destroyed: the fonts stay open (and reachable) to the very end.
    static FontCache* const cache = new FontCache();
    if (!cache->Get(36, false)) {
        Log::Warning("text is measured by estimate: cannot open the fonts in " +
                     FontFolder().string());
        return false;
    }
    TextMetrics::SetMeasurer(
        [](const std::string& text, float fontSize, bool bold, float wrapWidth) -> glm::vec2 {
            if (text.empty() || !(fontSize > 0.0f)) return glm::vec2(0.0f);
            TTF_Font* font = cache->Get(std::max(1, static_cast<int>(std::lround(fontSize))), bold);
            if (!font) return TextMetrics::Estimate(text, fontSize, bold, wrapWidth);
            const auto lines = WrapLines(font, text, wrapWidth);
            int widest = 0;
            for (const auto& line : lines) widest = std::max(widest, Width(font, line));
            const float height = static_cast<float>(TTF_FontLineSkip(font)) *
                                 static_cast<float>(std::max<std::size_t>(1, lines.size()));
            return {static_cast<float>(widest), height};
        });
    return true;
}

}  // namespace engine
