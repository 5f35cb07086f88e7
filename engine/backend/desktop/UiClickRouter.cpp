/*
 * Finds what a pointer touches and turns a press and a release on the same control into a click.
 * The search runs against the drawing order, last drawn first, so what the user sees on top wins.
 * The searches hold no state; just the control stored by Press is carried to Release or Cancel.
 */
#include "engine/backend/desktop/UiClickRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Canvas*> UiClickRouter::CanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const GameObject* parent = canvas->GetGameObject().GetParentObject();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn by its root
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    return roots;
}

Graphic* UiClickRouter::FindTopGraphicAt(const glm::vec2& screenPoint) {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*> graphics = (*canvas)->GetGraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsRaycastHit(screenPoint)) return *g;
    }
    return nullptr;
}

Component* UiClickRouter::FindControlAt(const glm::vec2& screenPoint) {
    const Graphic* top = FindTopGraphicAt(screenPoint);
    if (!top) return nullptr;
    // A disabled control is passed over and the climb goes on to the parents.
    for (const GameObject* o = &top->GetGameObject(); o; o = o->GetParentObject()) {
        if (auto* button = o->GetComponent<Button>(); button && button->IsEnabled()) return button;
        if (auto* toggle = o->GetComponent<Toggle>(); toggle && toggle->IsEnabled()) return toggle;
    }
    return nullptr;
}

bool UiClickRouter::IsPointerOverUi(const glm::vec2& screenPoint) {
    return FindTopGraphicAt(screenPoint) != nullptr;
}

bool UiClickRouter::Press(const glm::vec2& screenPoint) {
    pressed = FindControlAt(screenPoint);
    // A button that cannot be clicked is dropped here rather than in FindControlAt, so the touch
    // does not pass to a control further up.
    if (auto* button = dynamic_cast<Button*>(pressed.Get()); button && !button->CanClick())
        pressed = nullptr;
    return IsPointerOverUi(screenPoint);
}

bool UiClickRouter::Release(const glm::vec2& screenPoint) {
    Component* control = pressed.Get();
    // Cleared before the click, so code run by it sees nothing held down.
    pressed = nullptr;
    // Controls are compared, not graphics: a press on a button's label and a release on its
    // background still click.
    if (!control || FindControlAt(screenPoint) != control) return false;
    if (auto* button = dynamic_cast<Button*>(control)) return button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(control)) return toggle->Click();
    return false;
}

}  // namespace engine
