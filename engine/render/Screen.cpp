/*
 * Holds the process-wide surface size and dpi; SetResolution changes both dimensions or, if either
 * is not positive, neither, and leaves dpi alone.
 */
#include "engine/render/Screen.h"

namespace engine {

int Screen::width = Screen::DEFAULT_WIDTH;
int Screen::height = Screen::DEFAULT_HEIGHT;
float Screen::dpi = Screen::DEFAULT_DPI;

void Screen::SetResolution(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    width = newWidth;
    height = newHeight;
}

void Screen::Reset() {
    width = DEFAULT_WIDTH;
    height = DEFAULT_HEIGHT;
    dpi = DEFAULT_DPI;
}

}  // namespace engine
