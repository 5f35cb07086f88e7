#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/backend/desktop/EdgeSmoothingPass.h"
#include "engine/backend/desktop/PngWriter.h"

namespace engine {

// The SDL window and its OpenGL 3.3 core context. A frame (the scene, the
// interface over it) is drawn into an off-screen framebuffer and copied to
// the window with the scene's edges smoothed; screenshots make the same copy
// off-screen and read it, so they work the same on any display (Xvfb
// included) whatever the window's visual offers.
class DesktopWindow {
  public:
    struct Options {
        std::string title = "purlocat";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool hidden = false;
    };

    // Throws std::runtime_error when no window or GL 3.3 context can be made.
    explicit DesktopWindow(const Options& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* GetSdlWindow() const { return window; }
    // The drawing surface in pixels (larger than the window on high-DPI screens).
    glm::ivec2 GetDrawableSize() const { return drawable; }
    // Window coordinates (top-left origin, points) to screen pixels (bottom-left).
    glm::vec2 WindowToScreen(float x, float y) const;

    // The picture the desktop shows for the window (task bar, title bar).
    void SetIcon(const RgbaImage& icon);

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen; }

    // Re-reads the drawable size and resizes the framebuffers when it changed.
    // Returns whether it changed.
    bool RefreshSize();

    // Binds the off-screen framebuffer for drawing a frame.
    void BeginFrame();
    // Copies the frame, smoothed, to the window and swaps.
    void EndFrame();
    // The last frame, rows from the top.
    RgbaImage ReadFrame() const;

  private:
    void CreateFramebuffers();
    void CreateReadFramebuffer() const;
    void DestroyFramebuffers();

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    glm::ivec2 drawable{0};
    bool fullscreen = false;

    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // Where ReadFrame makes the frame again, made on the first read.
    mutable GLuint frameFbo = 0, frameColor = 0;
    std::unique_ptr<EdgeSmoothingPass> edgeSmoothing;
};

}  // namespace engine
