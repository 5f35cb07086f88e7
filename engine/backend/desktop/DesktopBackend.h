#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/input/MousePinch.h"

namespace engine {

class DesktopAds;
class SceneRenderer;
class TextRenderer;
class UiRenderer;

// The desktop backend of one run: the window, the 3D and UI renderers, and
// the SDL events turned into engine events (focus, quit, screen size, fingers
// and the wheel for engine::Input; a Ctrl+drag or the wheel pinches, see
// MousePinch). UI clicks come from the EventSystem, which
// the backend installs: it reads those fingers in the frame's input step. The
// caller owns the frame loop:
//   while (backend.PumpEvents()) { Engine::Frame(dt); backend.Render(); }
class DesktopBackend {
  public:
    explicit DesktopBackend(const DesktopWindow::Options& options = {});
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Handles pending SDL events; false once the window was closed or the
    // engine asked to quit.
    bool PumpEvents();
    // Draws the cameras' views and the UI, then shows the frame.
    void Render();
    // The last frame drawn, rows from the top.
    RgbaImage ReadFrame() const { return window.ReadFrame(); }

    // Sets engine::Screen and the canvases from the drawable size.
    void SyncScreenSize();
    DesktopWindow& GetWindow() { return window; }

    // A notice shown over everything for a few seconds (due local
    // notifications); a newer one replaces it.
    void ShowNotice(const std::string& title, const std::string& text);

    // The advertising service whose overlay this window draws over
    // everything. While it shows, mouse and touch events never reach the
    // game: fingers held when it appears are cancelled.
    void SetAds(std::shared_ptr<DesktopAds> service) { ads = std::move(service); }

    // One SDL event, as PumpEvents does (tests feed synthetic ones).
    void HandleEvent(const SDL_Event& event);

  private:
    enum class Phase { Began, Moved, Ended, Canceled };
    // A finger to the UI and the input layer; the mouse is finger 0.
    void Pointer(int finger, Phase phase, const glm::vec2& position);
    int TouchFinger(SDL_FingerID id, bool lifting);
    // Closes an advert whose time is up; whether one still covers the screen.
    bool IsAdvertShowing();
    void CancelHeldPointers();

    DesktopWindow window;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<SceneRenderer> scene;
    std::shared_ptr<DesktopAds> ads;
    std::string noticeTitle;
    std::string noticeText;
    Uint64 noticeUntil = 0;  // SDL ticks
    bool closed = false;
    bool mouseDown = false;
    MousePinch pinch;  // Ctrl+drag and the wheel as two fingers
    std::map<SDL_FingerID, int> touches;
};

}  // namespace engine
