/*
 * Turns finger and mouse reports into a state that holds still for a whole frame. Finger and
 * button calls only add to a queue, which BeginFrame works through once per frame, holding back
 * events that would hide a phase or a button change. It then derives mouse button 0 and the
 * pointer from finger 0 and publishes a copy of the touches for the readers. All of it shares the
 * one InputState, and tap counts use Time::unscaledTime.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr int MOUSE_BUTTONS = 3;

struct FedEvent {
    enum class Kind { Press, Move, Release, Cancel, MouseButton };
    Kind kind;
    int id;  // finger id, or mouse button
    // Press and Move must carry a position, because Apply reads it unchecked; for the other kinds
    // it may be empty.
    std::optional<glm::vec2> position;
    bool down = false;
};

struct TouchState {
    Touch touch;
    // Compared with the lifting position in End to tell a tap from a drag.
    glm::vec2 startPosition{0.0f};
};

struct InputState {
    // Includes touches that ended this frame; the next BeginFrame removes them.
    std::vector<TouchState> touches;
    std::vector<Touch> published;  // what GetTouches returns this frame
    std::vector<FedEvent> queue;
    glm::vec2 mousePosition{0.0f};
    std::array<bool, MOUSE_BUTTONS> held{};
    std::array<bool, MOUSE_BUTTONS> pressed{};
    std::array<bool, MOUSE_BUTTONS> released{};
    glm::vec2 scroll{0.0f};
    // Collects scrolling between frames until BeginFrame moves it into scroll.
    glm::vec2 pendingScroll{0.0f};
    // The last tap, for tap counts.
    double lastTapTime = -1e9;
    glm::vec2 lastTapPosition{0.0f};
    int lastTapCount = 0;
    // Number of the latest Install; hooks from earlier calls hold a smaller number and do nothing.
    int hookGeneration = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

TouchState* FindTouch(int fingerId) {
    for (TouchState& t : State().touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// The delta adds up over the frame: moves from x = 10 to 15 and then to 12 leave a delta of 2.
void MoveTo(TouchState& t, const glm::vec2& position) {
    t.touch.deltaPosition += position - t.touch.position;
    t.touch.position = position;
}

void Begin(int fingerId, const glm::vec2& position) {
    InputState& s = State();
    TouchState t;
    t.touch.fingerId = fingerId;
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    t.startPosition = position;
    const bool quick = Time::unscaledTime - s.lastTapTime <= Input::MULTI_TAP_TIME;
    const bool near = glm::length(position - s.lastTapPosition) <= Input::TAP_RADIUS;
    t.touch.tapCount = quick && near && s.lastTapCount > 0 ? s.lastTapCount + 1 : 1;
    s.touches.push_back(t);
}

// Only the distance between start and end matters, not the path or the time held. A drag or a
// cancel stores a count of 0, so the next press starts again at 1. The record is shared by all
// fingers.
void End(TouchState& t, TouchPhase phase) {
    InputState& s = State();
    t.touch.phase = phase;
    const bool tap = phase == TouchPhase::Ended &&
                     glm::length(t.touch.position - t.startPosition) <= Input::TAP_RADIUS;
    s.lastTapCount = tap ? t.touch.tapCount : 0;
    s.lastTapTime = Time::unscaledTime;
    s.lastTapPosition = t.touch.position;
}

enum class Outcome {
    Applied,
    AppliedUntilNextFrame,  // applied; this finger's later events wait a frame
    Wait,                   // not applied; it and the finger's later events wait
};

Outcome Apply(const FedEvent& e) {
    InputState& s = State();
    if (e.kind == FedEvent::Kind::MouseButton) {
        // A button changes at most once per frame, so a quick down and up read as pressed in one
        // frame and released in the next.
        if (s.pressed[e.id] || s.released[e.id]) return Outcome::Wait;
        // The button is already in the requested state; the event is used up without reporting a
        // press or release.
        if (s.held[e.id] == e.down) return Outcome::Applied;
        s.held[e.id] = e.down;
        (e.down ? s.pressed : s.released)[e.id] = true;
        return Outcome::Applied;
    }
    TouchState* t = FindTouch(e.id);
    switch (e.kind) {
        case FedEvent::Kind::Press:
            if (!t) {
                Begin(e.id, *e.position);
                return Outcome::AppliedUntilNextFrame;  // Began lasts a whole frame
            }
            if (IsOver(t->touch.phase)) return Outcome::Wait;
            // A second press of a held finger: the finger is simply there now.
            MoveTo(*t, *e.position);
            break;
        case FedEvent::Kind::Move:
            if (!t || IsOver(t->touch.phase)) return Outcome::Applied;  // nothing to move: dropped
            MoveTo(*t, *e.position);
            break;
        case FedEvent::Kind::Release:
        case FedEvent::Kind::Cancel:
            if (!t || IsOver(t->touch.phase)) return Outcome::Applied;
            // The move comes before End, which measures the tap distance from the final position.
            if (e.position) MoveTo(*t, *e.position);
            End(*t, e.kind == FedEvent::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled);
            return Outcome::AppliedUntilNextFrame;  // a new press waits for the next frame
        case FedEvent::Kind::MouseButton:
            break;
    }
    // Only Stationary turns into Moved, so Began is never overwritten. A move to the same spot
    // leaves the delta at zero and the touch Stationary.
    if (t->touch.phase == TouchPhase::Stationary && t->touch.deltaPosition != glm::vec2(0.0f))
        t->touch.phase = TouchPhase::Moved;
    return Outcome::Applied;
}

// Gives buttons keys of their own, -1001 and -1002, so that a waiting button 1 does not hold up
// finger 1.
int BlockKey(const FedEvent& e) {
    return e.kind == FedEvent::Kind::MouseButton ? -1000 - e.id : e.id;
}

void Queue(FedEvent e) {
    State().queue.push_back(std::move(e));
}

}  // namespace

void Input::Install() {
    const int generation = ++State().hookGeneration;
    // The hook captures its own number. After a second Install the first hook compares 1 with 2
    // and does nothing, so a frame is not advanced twice.
    Engine::AddHook(Engine::Phase::Input, [generation] {
        if (State().hookGeneration == generation) BeginFrame();
    });
}

void Input::Reset() {
    // The number outlives the reset; otherwise the installed hook would no longer match and input
    // would stop.
    const int generation = State().hookGeneration;
    State() = InputState{};
    State().hookGeneration = generation;
}

void Input::BeginFrame() {
    InputState& s = State();
    // Finished touches have been visible for their one frame. Removing them before the queue runs
    // lets a waiting press of the same finger begin a new touch.
    std::erase_if(s.touches, [](const TouchState& t) { return IsOver(t.touch.phase); });
    // Surviving touches start out as Stationary with no delta; the events below turn them into
    // Moved or Ended.
    for (TouchState& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = glm::vec2(0.0f);
    }
    s.pressed.fill(false);
    s.released.fill(false);
    s.scroll = s.pendingScroll;
    s.pendingScroll = glm::vec2(0.0f);

    // In order; once an event of a finger has to wait, the rest of that
    // finger's events wait behind it.
    std::vector<FedEvent> waiting;
    std::vector<int> blocked;
    // A tap queues a press and a release. The first frame applies the press and blocks the finger,
    // so the release waits; the second applies it as Ended, and the third removes the touch. Other
    // fingers are not delayed.
    for (const FedEvent& e : s.queue) {
        const int key = BlockKey(e);
        const bool isBlocked = std::find(blocked.begin(), blocked.end(), key) != blocked.end();
        if (isBlocked) {
            waiting.push_back(e);
            continue;
        }
        const Outcome outcome = Apply(e);
        if (outcome == Outcome::Wait) waiting.push_back(e);
        if (outcome != Outcome::Applied) blocked.push_back(key);
    }
    // Events held back keep their order and come ahead of those fed later.
    s.queue = std::move(waiting);

    // The mouse is finger 0.
    if (const TouchState* finger = FindTouch(0)) {
        s.mousePosition = finger->touch.position;
        const TouchPhase phase = finger->touch.phase;
        // Replaces whatever button 0 held, so its state follows the finger's phase alone.
        s.pressed[0] = phase == TouchPhase::Began;
        s.released[0] = IsOver(phase);
        s.held[0] = !IsOver(phase);
    } else {
        // The pressed and released flags were cleared above. The pointer stays where it last was.
        s.held[0] = false;
    }

    // Readers get this copy, so events fed during the frame do not show. The reference from
    // GetTouches sees new contents after the next BeginFrame.
    s.published.clear();
    for (const TouchState& t : s.touches) s.published.push_back(t.touch);
}

int Input::GetTouchCount() {
    return static_cast<int>(State().published.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().published;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (" +
                   std::to_string(touches.size()) + " touches)");
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[index];
}

const std::vector<Touch>& Input::GetTouches() {
    return State().published;
}

glm::vec3 Input::GetMousePosition() {
    return glm::vec3(State().mousePosition, 0.0f);
}

// The range check comes before the array access, so an unknown button reads as not held.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && State().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && State().pressed[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && State().released[button];
}
glm::vec2 Input::GetMouseScrollDelta() {
    return State().scroll;
}

void Input::PressFinger(int fingerId, const glm::vec2& position) {
    Queue({FedEvent::Kind::Press, fingerId, position});
}
void Input::MoveFinger(int fingerId, const glm::vec2& position) {
    Queue({FedEvent::Kind::Move, fingerId, position});
}
void Input::ReleaseFinger(int fingerId, std::optional<glm::vec2> position) {
    Queue({FedEvent::Kind::Release, fingerId, position});
}
void Input::CancelFinger(int fingerId) {
    Queue({FedEvent::Kind::Cancel, fingerId, std::nullopt});
}

// Both events go into the queue at once; BeginFrame spreads them over two frames.
void Input::Tap(const glm::vec2& position, int fingerId) {
    PressFinger(fingerId, position);
    ReleaseFinger(fingerId, position);
}

// Takes effect at once instead of being queued. While finger 0 has a touch, the next BeginFrame
// overwrites it with that finger's position.
void Input::SetMousePosition(const glm::vec2& position) {
    State().mousePosition = position;
}

// Out-of-range buttons must stop here, because Apply uses the number as an array index. Button 0
// is dropped without a warning.
void Input::SetMouseButton(int button, bool down) {
    if (button <= 0 || button >= MOUSE_BUTTONS) {
        if (button != 0) Log::Warning("Input::SetMouseButton: no button " + std::to_string(button));
        return;  // button 0 is finger 0
    }
    Queue({FedEvent::Kind::MouseButton, button, std::nullopt, down});
}

void Input::AddMouseScroll(const glm::vec2& delta) {
    // Several calls before a frame add up: 1 and then 2 read as 3.
    State().pendingScroll += delta;
}

}  // namespace engine
