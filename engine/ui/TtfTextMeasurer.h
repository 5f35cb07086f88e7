#pragma once

#include <filesystem>

namespace engine {

// Text sizes from the game's own font files (DejaVu Sans through SDL2_ttf),
// installed as TextMetrics' measurer by both backends, so that a layout
// measured headless is the layout the window draws. Needs no display.
class TtfTextMeasurer {
  public:
    // Installs the measurer; false (and the estimate stays) when SDL_ttf or
    // the font cannot be opened, with a log line.
    static bool Install();
    // PURLOCAT_FONT_DIR, else the system's DejaVu folder.
    static std::filesystem::path FontFolder();
};

}  // namespace engine
