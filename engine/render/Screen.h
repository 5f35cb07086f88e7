#pragma once

namespace engine {

// The size of the drawing surface in pixels. The desktop backend sets it from
// the window; headless runs keep the default of a landscape phone.
class Screen {
  public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    static constexpr float DEFAULT_DPI = 96.0f;

    static int width;
    static int height;
    static float dpi;

    // Non-positive sizes are ignored: cameras divide by them.
    static void SetResolution(int newWidth, int newHeight);
    static void Reset();
};

}  // namespace engine
