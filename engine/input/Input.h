#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Touches and the mouse as game code reads them during a frame, and the
// feeding calls through which backends and the test driver report what the
// fingers did.
//
// Fed events are queued and take effect at the next frame's input step
// (BeginFrame), one change of phase per finger per frame: a press shows as
// Began for a whole frame before any later move or release of that finger
// shows, and an Ended or Canceled touch is reported for one frame and gone
// the next. A held finger that did not move in a frame reads Stationary;
// several moves within one frame add up to one Moved with their total delta.
//
// The mouse is finger 0: the desktop backend feeds its left button through
// PressFinger/MoveFinger/ReleaseFinger(0, ...), and mouse button 0 and the
// mouse position read back finger 0, so taps fed by tests also click.
class Input {
  public:
    // Pixels a finger may travel, and seconds between taps, for taps to count up.
    static constexpr float TAP_RADIUS = 40.0f;
    static constexpr float MULTI_TAP_TIME = 0.5f;

    // Registers BeginFrame as the engine's input hook. Safe to call again
    // (after Engine::Reset has dropped the hooks, or not): only the latest
    // registration runs.
    static void Install();
    // Forgets every touch, queued event and mouse state (tests).
    static void Reset();

    // --- reading ---------------------------------------------------------------
    static int GetTouchCount();
    // The touch at index in [0, GetTouchCount()); an index out of range is
    // logged and yields a Canceled touch of finger -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& GetTouches();
    // Pixels from the bottom-left, z = 0.
    static glm::vec3 GetMousePosition();
    // Button 0 left, 1 right, 2 middle: held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 GetMouseScrollDelta();

    // --- feeding ---------------------------------------------------------------
    // Advances to a new frame and applies the queued events (the input hook).
    static void BeginFrame();
    static void PressFinger(int fingerId, const glm::vec2& position);
    static void MoveFinger(int fingerId, const glm::vec2& position);
    // Without a position the finger lifts where it last was.
    static void ReleaseFinger(int fingerId, std::optional<glm::vec2> position = std::nullopt);
    static void CancelFinger(int fingerId);
    // A press and a release on the spot: Began in the next frame, Ended in the one after.
    static void Tap(const glm::vec2& position, int fingerId = 0);
    // Pointer moves without a button (hover); finger 0 moves the pointer too.
    static void SetMousePosition(const glm::vec2& position);
    // Buttons 1 and 2; button 0 is finger 0.
    static void SetMouseButton(int button, bool down);
    static void AddMouseScroll(const glm::vec2& delta);
};

}  // namespace engine
