/*
 * Turns touches into Press entries, keyed by finger id, that remember which slider or scroll view
 * a finger holds. Began creates an entry, Moved drives the held widget, and Ended closes a running
 * drag and erases the entry. Process then drops entries whose finger is no longer reported and
 * applies the mouse wheel last.
 */
#include "engine/ui/WidgetInput.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

struct Press {
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    glm::vec2 start{0.0f};
    bool dragging = false;
};

std::map<int, Press>& Presses() {
    static std::map<int, Press> presses;
    return presses;
}

// The nearest widget above the touched graphic, as its component.
Component* WidgetAt(const glm::vec2& point) {
    const Graphic* top = EventSystem::Raycast(point);
    if (!top) return nullptr;
    // Walks from the touched graphic up to the root. On one object a Slider wins over an
    // InputField, and that over a ScrollRect.
    for (const GameObject* o = &top->GetGameObject(); o; o = o->GetParentObject()) {
        if (auto* s = o->GetComponent<Slider>(); s && s->IsEnabled()) return s;
        if (auto* f = o->GetComponent<InputField>(); f && f->IsEnabled()) return f;
        if (auto* r = o->GetComponent<ScrollRect>(); r && r->IsEnabled()) return r;
    }
    return nullptr;
}

// The scroll view a drag starting at the point would move (past a slider or
// field it is no drag target: those keep the touch).
ScrollRect* ScrollAbove(const Graphic* top) {
    for (const GameObject* o = top ? &top->GetGameObject() : nullptr; o; o = o->GetParentObject())
        if (auto* r = o->GetComponent<ScrollRect>(); r && r->IsActiveAndEnabled()) return r;
    return nullptr;
}

void Began(const Touch& touch) {
    Component* widget = WidgetAt(touch.position);
    InputField* focused = InputField::GetFocused();
    auto* field = dynamic_cast<InputField*>(widget);
    // The old field gives up focus before the new one takes it. A touch on the field already
    // focused skips this, so its edit goes on.
    if (focused && focused != field) focused->DeactivateInputField();
    if (field) field->ActivateInputField();

    Press press;
    press.start = touch.position;
    if (auto* slider = dynamic_cast<Slider*>(widget)) {
        // A slider that is not interactable still swallows the touch: nothing is recorded, and the
        // scroll view behind it does not move.
        if (slider->IsInteractable() && slider->IsActiveAndEnabled()) {
            press.slider = Ref<Slider>(slider);
            slider->DragTo(touch.position);
        }
    } else if (!field) {
        if (ScrollRect* scroll = ScrollAbove(EventSystem::Raycast(touch.position)))
            press.scroll = Ref<ScrollRect>(scroll);
    }
    // A touch that holds nothing gets no entry, so its later moves are ignored. Assigning also
    // replaces any entry left under the same finger id.
    if (press.slider || press.scroll) Presses()[touch.fingerId] = press;
}

void Moved(const Touch& touch, Press& press) {
    if (Slider* slider = press.slider.Get()) {
        slider->DragTo(touch.position);
        return;
    }
    ScrollRect* scroll = press.scroll.Get();
    if (!scroll) return;
    if (!press.dragging) {
        // A finger from (100, 100) to (106, 108) has travelled exactly 10 pixels, which is not
        // below the threshold, so the drag starts.
        if (glm::length(touch.position - press.start) < WidgetInput::DRAG_THRESHOLD) return;
        press.dragging = true;
        EventSystem::CancelPress(touch.fingerId);
        // The drag begins at the press point, not at the current one, so the distance covered
        // before the threshold is not lost.
        scroll->BeginDrag(press.start);
    }
    scroll->Drag(touch.position);
}

void Ended(int fingerId) {
    const auto found = Presses().find(fingerId);
    if (found == Presses().end()) return;
    if (ScrollRect* scroll = found->second.scroll.Get(); scroll && found->second.dragging)
        scroll->EndDrag();
    Presses().erase(found);
}

}  // namespace

void WidgetInput::Process() {
    for (const Touch& touch : Input::GetTouches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                Began(touch);
                break;
            case TouchPhase::Moved:
                if (auto it = Presses().find(touch.fingerId); it != Presses().end())
                    Moved(touch, it->second);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last position of an Ended touch is applied before the entry goes; a Canceled
                // touch skips that step.
                if (auto it = Presses().find(touch.fingerId);
                    it != Presses().end() && touch.phase == TouchPhase::Ended)
                    Moved(touch, it->second);
                Ended(touch.fingerId);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // Fingers gone without an end (Input::Reset) drag nothing.
    for (auto it = Presses().begin(); it != Presses().end();) {
        bool present = false;
        for (const Touch& t : Input::GetTouches()) present = present || t.fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        if (ScrollRect* scroll = it->second.scroll.Get(); scroll && it->second.dragging)
            scroll->EndDrag();
        // erase returns the next entry; advancing the erased iterator would be undefined.
        it = Presses().erase(it);
    }

    const glm::vec2 wheel = Input::GetMouseScrollDelta();
    if (wheel != glm::vec2(0.0f))
        if (ScrollRect* scroll =
                ScrollAbove(EventSystem::Raycast(glm::vec2(Input::GetMousePosition()))))
            scroll->Scroll(wheel);
}

void WidgetInput::Reset() {
    Presses().clear();
    if (InputField* focused = InputField::GetFocused()) focused->DeactivateInputField();
}

}  // namespace engine
