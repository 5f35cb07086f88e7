#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Graphic;

// Pointer events for the retained UI: hit testing of raycast-target graphics,
// "is a pointer over the UI" for game code that must not treat a touch on a
// control as a touch on the world, and clicks.
//
// Hit testing looks at every active root Canvas, highest sorting order first
// (equal orders: the later in scene order first), and within a canvas at its
// graphics topmost first. The first raycast-target graphic containing the
// point takes the touch; the nearest Button or Toggle on it or above it is the
// control it reaches. A graphic without a control above it (a popup's
// backdrop) swallows the touch, so nothing below it can be clicked.
//
// Clicks: a finger that goes down on a control and comes up over the same
// control clicks it (Button::Click or Toggle::Click, which check that the
// control is interactable and shown at that moment). A cancelled touch, or one
// released over something else, clicks nothing.
class EventSystem {
  public:
    // The pointer id that reads the mouse position instead of a touch.
    static constexpr int MOUSE_POINTER_ID = -1;

    // Registers the input step and, right after it, this system's step on the
    // engine's input hook, so clicks run in the frame a finger lifts, before
    // any Update. Safe to call again (after Engine::Reset or not): only the
    // latest registration runs. Call this instead of Input::Install where the
    // UI takes touches; a later lone Input::Install would run after this step.
    static void Install();
    // Forgets every pressed control (tests).
    static void Reset();
    // Reads this frame's touches: records presses, clicks on releases. The
    // installed hook calls it after Input::BeginFrame.
    static void Process();
    // Lets go of the control a finger holds, so its release clicks nothing
    // (a drag that turned into scrolling).
    static void CancelPress(int fingerId);

    // --- hit testing -----------------------------------------------------------
    // Active root canvases in drawing order, lowest first.
    static std::vector<Canvas*> GetCanvasesInDrawOrder();
    // Every raycast-target graphic containing the point, topmost first.
    static std::vector<Graphic*> RaycastAll(const glm::vec2& screenPoint);
    // The topmost raycast-target graphic containing the point, or nullptr.
    static Graphic* Raycast(const glm::vec2& screenPoint);
    // The Button or Toggle a touch at the point reaches, or nullptr.
    static Component* FindControlAt(const glm::vec2& screenPoint);

    // --- pointer over the UI -----------------------------------------------------
    // Whether a UI element lies under the screen point.
    static bool IsPointerOverUI(const glm::vec2& screenPoint);
    // Whether the finger's current touch (or, for MOUSE_POINTER_ID, the mouse
    // position) lies over a UI element; false for a finger that is not down.
    // A finger whose release clicked a control this frame counts as over the
    // UI even when the click hid the control (a popup's close button), so the
    // same release is never also taken as a touch on the world.
    static bool IsPointerOverGameObject(int fingerId = MOUSE_POINTER_ID);

    // The control a finger holds down right now (press feedback), or nullptr.
    static Component* GetPressed();
};

}  // namespace engine
