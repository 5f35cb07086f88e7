/*
 * Connects one SDL window to the engine: events come in as fingers, wheel, focus, quit and screen
 * size, and frames go out through the scene and UI renderers. Each turn of the caller's loop first
 * pumps events and later renders, and both steps bring the advert's state up to date before
 * relying on it. Mouse, touch and advert handling share the record of which pointers are held, so
 * that a press can later be moved, ended or cancelled under the same finger number. While an
 * advert covers the window, pointer events are swallowed, but keys and window events still pass.
 */
#include "engine/backend/desktop/DesktopBackend.h"

#include <algorithm>

#include "engine/backend/desktop/DesktopAds.h"
#include "engine/backend/desktop/DesktopTextInput.h"
#include "engine/backend/desktop/SceneRenderer.h"
#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
constexpr Uint64 NOTICE_MILLISECONDS = 6000;

bool IsPointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The window is declared before the renderers, so its OpenGL context exists when they are built
// and is still there when they are destroyed in reverse order. The UI renderer borrows the text
// renderer and the scene renderer borrows the UI renderer, which fixes the rest of the order.
DesktopBackend::DesktopBackend(const DesktopWindow::Options& options)
    : window(options),
      text(std::make_unique<TextRenderer>()),
      ui(std::make_unique<UiRenderer>(*text)),
      scene(std::make_unique<SceneRenderer>(*ui)) {
    // A touch screen also sends synthetic mouse events; fingers are handled
    // as fingers, so those are turned off.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    EventSystem::Install();
    SyncScreenSize();
}

// Defined here because the unique pointers need the complete renderer types to delete them, and
// the header only declares those types.
DesktopBackend::~DesktopBackend() = default;

// The density is written on every call, since moving to another display can change it without
// changing the size. It falls back to the default when SDL cannot report a positive value.
void DesktopBackend::SyncScreenSize() {
    window.RefreshSize();
    const glm::ivec2 size = window.GetDrawableSize();
    float dpi = Screen::DEFAULT_DPI;
    const int display = SDL_GetWindowDisplayIndex(window.GetSdlWindow());
    if (float ddpi = 0.0f;
        display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        dpi = ddpi;
    Screen::dpi = dpi;
    // Both places must already hold this size to skip the update; if only one does, both are set
    // again.
    if (size.x == Screen::width && size.y == Screen::height &&
        Canvas::GetScreenSize() == glm::vec2(size))
        return;
    Screen::SetResolution(size.x, size.y);
    Canvas::SetScreenSize(glm::vec2(size));
}

bool DesktopBackend::PumpEvents() {
    // Done before polling, so fingers held when an advert appears are cancelled even if no pointer
    // event arrives in this frame.
    if (IsAdvertShowing()) CancelHeldPointers();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Follows the event loop, so focus changes made by the events just handled count too.
    DesktopTextInput::Sync();
    return !closed && !Engine::IsQuitRequested();
}

bool DesktopBackend::IsAdvertShowing() {
    if (!ads) return false;
    // Updating first lets an advert whose time is up close before the answer, so it does not
    // swallow one more tap.
    ads->Update();
    return ads->IsShowing();
}

void DesktopBackend::CancelHeldPointers() {
    // Cancelled, not released: a release would click what lies under it.
    if (mouseDown) {
        // The records are cleared along with the cancels, so calling this for each swallowed event
        // cancels a pointer only once.
        mouseDown = false;
        Pointer(0, Phase::Canceled, {});
    }
    pinch.Cancel();
    for (const auto& [id, finger] : touches) Pointer(finger, Phase::Canceled, {});
    touches.clear();
}

void DesktopBackend::HandleEvent(const SDL_Event& event) {
    // The advert covers the game: its clicks and taps go nowhere.
    if (IsPointerEvent(event.type) && IsAdvertShowing()) {
        CancelHeldPointers();
        return;
    }
    // A focused field takes its keys before the window does. Keys it does not use, such as F11,
    // come back false and go on to the switch.
    if (DesktopTextInput::HandleEvent(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // A second quit event must not send the quit message again.
            if (!closed) {
                closed = true;
                Engine::SendApplicationQuit();
                Engine::RequestQuit();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button may come up while another window has the focus and that release
                    // may not arrive here, so the drag is cancelled now.
                    if (mouseDown) {
                        mouseDown = false;
                        Pointer(0, Phase::Canceled, {});
                    }
                    pinch.Cancel();
                    Engine::SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can raise both events; the second finds the size unchanged and stops
                // early.
                case SDL_WINDOWEVENT_RESIZED:
                    SyncScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeat is ignored, or holding F11 would keep switching back and forth.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                window.ToggleFullscreen();
                SyncScreenSize();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 at = window.WindowToScreen(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y));
                // Ctrl counts only at the press. After that the held pinch decides, so letting go
                // of Ctrl halfway does not turn the pinch into a drag.
                if (SDL_GetModState() & KMOD_CTRL) {
                    // Ctrl+drag pinches around the middle of the window.
                    pinch.Begin(glm::vec2(window.GetDrawableSize()) * 0.5f, at);
                } else {
                    mouseDown = true;
                    Pointer(0, Phase::Began, at);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // One motion goes to one receiver: a held pinch first, then the dragging mouse finger,
            // and otherwise just the hover position.
            if (pinch.IsHeld())
                pinch.Move(window.WindowToScreen(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y)));
            else if (mouseDown)
                Pointer(0, Phase::Moved,
                        window.WindowToScreen(static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y)));
            else
                Input::SetMousePosition(window.WindowToScreen(static_cast<float>(event.motion.x),
                                                              static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // Checked before the mouse finger, because a Ctrl press never set mouseDown and its
            // release has to end the pinch.
            if (event.button.button == SDL_BUTTON_LEFT && pinch.IsHeld()) {
                pinch.End();
                break;
            }
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown = false;
                Pointer(0, Phase::Ended,
                        window.WindowToScreen(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            // The precise value wins when it is not zero: a trackpad step of 0.25 with a whole
            // count of 0 still scrolls by 0.25.
            if (event.wheel.preciseY != 0.0f || event.wheel.y != 0) {
                const float notches = event.wheel.preciseY != 0.0f
                                          ? event.wheel.preciseY
                                          : static_cast<float>(event.wheel.y);
                Input::AddMouseScroll(glm::vec2(0.0f, notches));
                // Without a held mouse finger the wheel also pinches, so the
                // level camera zooms in the window.
                if (!mouseDown) pinch.Wheel(glm::vec2(Input::GetMousePosition()), notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are 0..1 of the window from the top-left.
            const glm::ivec2 size = window.GetDrawableSize();
            // The vertical axis is flipped, as the engine's screen starts at the bottom: in an 800
            // by 600 drawable, a touch at (0.25, 0.25) lands at (200, 450).
            const glm::vec2 position(event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y);
            const auto phase = event.type == SDL_FINGERDOWN ? Phase::Began
                               : event.type == SDL_FINGERUP ? Phase::Ended
                                                            : Phase::Moved;
            Pointer(TouchFinger(event.tfinger.fingerId, phase == Phase::Ended), phase, position);
            break;
        }
        default:
            break;
    }
}

// Gives a touch the same number from press to lift. With fingers 0 and 1 down, lifting 0 frees
// that number, and the next new touch gets 0 while the other stays 1.
int DesktopBackend::TouchFinger(SDL_FingerID id, bool lifting) {
    // SDL ids are large and arbitrary; a phone numbers fingers from 0 by the
    // lowest free number, which is what the game expects.
    int finger = 0;
    if (auto it = touches.find(id); it != touches.end()) {
        finger = it->second;
    } else {
        while (std::any_of(touches.begin(), touches.end(),
                           [finger](const auto& t) { return t.second == finger; }))
            ++finger;
        touches[id] = finger;
    }
    // Erased only after the number was read, so the release is still reported for the right
    // finger.
    if (lifting) touches.erase(id);
    return finger;
}

// The position is ignored for a cancel, which is why callers pass an empty one.
void DesktopBackend::Pointer(int finger, Phase phase, const glm::vec2& position) {
    switch (phase) {
        case Phase::Began:
            Input::PressFinger(finger, position);
            break;
        case Phase::Moved:
            Input::MoveFinger(finger, position);
            break;
        case Phase::Ended:
            Input::ReleaseFinger(finger, position);
            break;
        case Phase::Canceled:
            Input::CancelFinger(finger);
            break;
    }
}

void DesktopBackend::ShowNotice(const std::string& title, const std::string& body) {
    noticeTitle = title;
    noticeText = body;
    noticeUntil = SDL_GetTicks64() + NOTICE_MILLISECONDS;
}

void DesktopBackend::Render() {
    // Runs before the frame begins, because a size change rebuilds the framebuffers that
    // BeginFrame binds.
    SyncScreenSize();
    const glm::ivec2 size = window.GetDrawableSize();
    window.BeginFrame();
    scene->Draw(size);
    ui->DrawCanvases(size, EventSystem::GetPressed());
    // Zero means no notice was ever set. Later draws go on top, so the notice covers the canvases
    // and an advert covers the notice.
    if (noticeUntil && SDL_GetTicks64() < noticeUntil)
        ui->DrawNotice(size, noticeTitle, noticeText);
    if (ads) {
        // Time has passed since the events were pumped, so an advert that ran out during the frame
        // is closed here instead of being drawn again.
        ads->Update();
        if (const auto overlay = ads->GetOverlay())
            ui->DrawAdvert(size, overlay->title, overlay->line, overlay->countdown);
    }
    text->EndFrame();
    window.EndFrame();
}

}  // namespace engine
