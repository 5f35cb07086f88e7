#pragma once

#include <glm/glm.hpp>

namespace engine {

class Graphic;
class UiRenderer;

// The desktop look of the widgets that are more than a graphic: scroll views
// clip what lies below their viewport (GL scissor), a slider without handle
// and fill rects gets a track, fill and handle drawn over its graphic, and a
// focused input field a blinking caret after its text. UiRenderer calls it
// around each graphic it draws.
class UiWidgetDrawing {
  public:
    // Sets the scissor for the graphic (the viewports of scroll views above it).
    static void BeforeGraphic(const Graphic& graphic, const glm::ivec2& screen);
    static void AfterGraphic(UiRenderer& ui, const Graphic& graphic);
    // Turns clipping off after the canvases.
    static void End();
    // Whether the caret shows at this moment (it blinks twice a second).
    static bool CaretVisible();
};

}  // namespace engine
