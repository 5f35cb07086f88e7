/*
 * Turns touches into clicks on buttons and toggles. Install hooks Process into the engine's input
 * phase, where a press is remembered by finger id and a release clicks only if the same control is
 * still under the finger. FindControlAt takes the topmost graphic from Raycast and climbs its
 * parents to the nearest enabled control. Presses and the current frame's clicks sit in one
 * process-wide state, which IsPointerOverGameObject and GetPressed also read.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetInput.h"

namespace engine {

namespace {

struct EventSystemState {
    // Handles, since a control may be destroyed while a finger still holds it.
    std::map<int, Ref<Component>> pressed;  // by finger id
    std::vector<int> clickedThisFrame;      // fingers whose release clicked
    int hookGeneration = 0;
};

EventSystemState& State() {
    static EventSystemState state;
    return state;
}

bool CanClick(Component* control) {
    if (auto* button = dynamic_cast<Button*>(control)) return button->CanClick();
    if (auto* toggle = dynamic_cast<Toggle*>(control))
        return toggle->IsInteractable() && toggle->IsActiveAndEnabled();
    return false;
}

bool Click(Component* control) {
    if (auto* button = dynamic_cast<Button*>(control)) return button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(control)) return toggle->Click();
    return false;
}

}  // namespace

void EventSystem::Install() {
    Input::Install();
    // Each Install raises the generation, so hooks from earlier calls do nothing and Process runs
    // once per input phase rather than once per Install.
    const int generation = ++State().hookGeneration;
    Engine::AddHook(Engine::Phase::Input, [generation] {
        if (State().hookGeneration == generation) Process();
    });
}

void EventSystem::Reset() {
    State().pressed.clear();
    State().clickedThisFrame.clear();
    WidgetInput::Reset();
}

void EventSystem::CancelPress(int fingerId) {
    State().pressed.erase(fingerId);
}

void EventSystem::Process() {
    auto& pressed = State().pressed;
    auto& clicked = State().clickedThisFrame;
    clicked.clear();
    for (const Touch& touch : Input::GetTouches()) {
        switch (touch.phase) {
            case TouchPhase::Began: {
                Component* control = FindControlAt(touch.position);
                if (control && CanClick(control)) {
                    pressed[touch.fingerId] = Ref<Component>(control);
                } else {
                    // A finger id can be reused, so a press that finds no clickable control must
                    // also drop what that id held before.
                    pressed.erase(touch.fingerId);
                }
                break;
            }
            case TouchPhase::Ended: {
                const auto found = pressed.find(touch.fingerId);
                if (found == pressed.end()) break;
                Component* control = found->second.Get();
                // Erased before Click runs, because listeners may call CancelPress or Reset and
                // change the map, leaving this iterator invalid.
                pressed.erase(found);
                // A listener may load a scene or destroy the control; the
                // handle reads as empty then.
                if (control && FindControlAt(touch.position) == control && Click(control))
                    clicked.push_back(touch.fingerId);
                break;
            }
            case TouchPhase::Canceled:
                pressed.erase(touch.fingerId);
                break;
            // Sliding off a control does not cancel its press; only the place where the finger
            // lifts counts, so sliding back still clicks.
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    // Fingers that vanished without an end (Input::Reset) hold nothing.
    std::erase_if(pressed, [](const auto& entry) {
        const auto& touches = Input::GetTouches();
        return !entry.second || std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == entry.first;
        });
    });
    WidgetInput::Process();
}

std::vector<Canvas*> EventSystem::GetCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : LiveObjectsOfType<Canvas>()) {
        const GameObject* parent = canvas->GetGameObject().GetParentObject();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn by its root
        roots.push_back(canvas);
    }
    // Stable, so canvases of equal order keep the sequence in which LiveObjectsOfType returned
    // them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    return roots;
}

std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = GetCanvasesInDrawOrder();
    // Drawing order runs from back to front, so both loops go in reverse to list the topmost hit
    // first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*> graphics = (*canvas)->GetGraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsRaycastHit(screenPoint)) hits.push_back(*g);
    }
    return hits;
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) {
    const std::vector<Canvas*> canvases = GetCanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*> graphics = (*canvas)->GetGraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsRaycastHit(screenPoint)) return *g;
    }
    return nullptr;
}

Component* EventSystem::FindControlAt(const glm::vec2& screenPoint) {
    // Only the topmost hit counts: a graphic with no control on it or its parents blocks the
    // controls drawn behind it.
    const Graphic* top = Raycast(screenPoint);
    if (!top) return nullptr;
    for (const GameObject* o = &top->GetGameObject(); o; o = o->GetParentObject()) {
        // Interactability is not tested here, so a non-interactable button ends the climb and
        // swallows the touch instead of letting a parent control take it.
        if (auto* button = o->GetComponent<Button>(); button && button->IsEnabled()) return button;
        if (auto* toggle = o->GetComponent<Toggle>(); toggle && toggle->IsEnabled()) return toggle;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(const glm::vec2& screenPoint) {
    return Raycast(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (fingerId == MOUSE_POINTER_ID) return IsPointerOverUI(glm::vec2(Input::GetMousePosition()));
    // Checked before any raycast, because the click's listeners may have hidden or destroyed the
    // UI under the finger, and the same release would then seem to miss it.
    const auto& clicked = State().clickedThisFrame;
    if (std::find(clicked.begin(), clicked.end(), fingerId) != clicked.end()) return true;
    for (const Touch& touch : Input::GetTouches())
        if (touch.fingerId == fingerId) return IsPointerOverUI(touch.position);
    return false;
}

Component* EventSystem::GetPressed() {
    // With several fingers down, the map's order makes the lowest finger id whose control still
    // exists win.
    for (const auto& [finger, control] : State().pressed)
        if (Component* c = control.Get()) return c;
    return nullptr;
}

}  // namespace engine
