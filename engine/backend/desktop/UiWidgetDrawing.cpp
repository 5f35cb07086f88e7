/*
 * Wraps the drawing of a UI graphic in extra GL work: a scissor box set beforehand, then slider
 * parts or a text caret painted on top. The scissor is GL state that outlives the call, so what
 * AfterGraphic paints is cut by the box of the graphic just drawn, and the box stays until the
 * next BeforeGraphic or End. The class keeps no state: positions are worked out from the
 * components on each call.
 */
#include "engine/backend/desktop/UiWidgetDrawing.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/desktop/UiRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Takes the bounds of the corners, so a rotated or mirrored rect still gives a minimum below its
// maximum. A rotated viewport therefore clips to its upright bounding box.
Rect ScreenRectOf(const RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

// The walk starts at the object itself, so the content's own graphic counts as below it and is
// clipped too.
bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->GetParentObject())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

void UiWidgetDrawing::BeforeGraphic(const Graphic& graphic, const glm::ivec2& screen) {
    bool clipped = false;
    glm::vec2 lo(0.0f), hi(screen);
    for (const GameObject* o = graphic.GetGameObject().GetParentObject(); o;
         o = o->GetParentObject()) {
        const auto* scroll = o->GetComponent<ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled()) continue;
        const RectTransform* view = scroll->GetViewport();
        const RectTransform* content = scroll->GetContent();
        // Only the content is clipped, never the view's own frame.
        if (!view || !content || !IsBelow(graphic.GetGameObject(), content->GetGameObject()))
            continue;
        const Rect r = ScreenRectOf(*view);
        // Nested views narrow the box to their overlap: spans 100..500 and 300..700 leave
        // 300..500.
        lo = glm::max(lo, r.GetMin());
        hi = glm::min(hi, r.GetMax());
        clipped = true;
    }
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const glm::ivec2 low(glm::floor(lo));
    // Rounds outwards so partly covered pixels stay: 10.4..20.2 becomes start 10, size 11. Views
    // that do not overlap would give a negative size, which glScissor rejects; zero hides the
    // graphic instead.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::ceil(hi)) - low, glm::ivec2(0));
    glEnable(GL_SCISSOR_TEST);
    glScissor(low.x, low.y, size.x, size.y);
}

void UiWidgetDrawing::End() {
    glDisable(GL_SCISSOR_TEST);
}

bool UiWidgetDrawing::CaretVisible() {
    return (SDL_GetTicks64() / 500) % 2 == 0;
}

void UiWidgetDrawing::AfterGraphic(UiRenderer& ui, const Graphic& graphic) {
    const GameObject& object = graphic.GetGameObject();
    // An object may carry several graphics; matching the one GetComponent returns paints the
    // slider once.
    if (const auto* slider = object.GetComponent<Slider>();
        slider && slider->IsActiveAndEnabled() && !slider->GetHandleRect() &&
        !slider->GetFillRect() && object.GetComponent<Graphic>() == &graphic) {
        const Rect r = graphic.GetScreenRect();
        const int axis = slider->IsVertical() ? 1 : 0;
        const float t = slider->IsReversed() ? 1.0f - slider->GetNormalizedValue()
                                             : slider->GetNormalizedValue();
        const float thickness = r.GetSize()[1 - axis];
        const float knob = thickness;
        // The handle's centre travels inside the track, so it never hangs over the ends.
        const float travel = std::max(0.0f, r.GetSize()[axis] - knob);
        glm::vec2 center = r.GetCenter();
        // A track 200 long and 20 thick starting at 0 leaves 180 of travel: t of 0, 0.5 and 1 puts
        // the centre at 10, 100 and 190.
        center[axis] = r.GetMin()[axis] + knob * 0.5f + travel * t;
        glm::vec2 trackSize = r.GetSize();
        trackSize[1 - axis] = thickness * 0.35f;
        ui.DrawRect(Rect{r.GetCenter().x - trackSize.x * 0.5f, r.GetCenter().y - trackSize.y * 0.5f,
                         trackSize.x, trackSize.y},
                    {0.2f, 0.25f, 0.32f, 1.0f}, trackSize[1 - axis] * 0.5f);
        glm::vec2 fillSize = trackSize;
        fillSize[axis] = center[axis] - r.GetMin()[axis];
        glm::vec2 fillLow(r.GetMin().x, r.GetCenter().y - trackSize.y * 0.5f);
        if (axis == 1) fillLow = {r.GetCenter().x - trackSize.x * 0.5f, r.GetMin().y};
        // A reversed slider fills from the handle's centre to the high end.
        if (slider->IsReversed()) {
            fillSize[axis] = r.GetMax()[axis] - center[axis];
            fillLow[axis] = center[axis];
        }
        ui.DrawRect(Rect{fillLow.x, fillLow.y, fillSize.x, fillSize.y}, {0.35f, 0.75f, 0.3f, 1.0f},
                    trackSize[1 - axis] * 0.5f);
        ui.DrawRect(Rect{center.x - knob * 0.5f, center.y - knob * 0.5f, knob, knob},
                    {0.98f, 0.98f, 0.98f, 1.0f}, knob * 0.5f);
    }

    // The caret follows the field's text component.
    const auto* field = graphic.GetComponentInParent<InputField>();
    // Being the field's text component is also what the cast to Text below relies on.
    if (!field || !field->IsFocused() || field->GetTextComponent() != &graphic || !CaretVisible())
        return;
    const auto& label = static_cast<const Text&>(graphic);
    const Rect r = label.GetScreenRect();
    const RectTransform* transform = label.GetRectTransform();
    const float scale = transform ? std::abs(transform->GetLossyScale().y) : 1.0f;
    const float pixels = label.GetFontSize() * scale;
    std::string lastLine = field->GetText();
    if (const auto cut = lastLine.rfind('\n'); cut != std::string::npos)
        lastLine = lastLine.substr(cut + 1);
    const float width = std::min(TextMetrics::Measure(lastLine, pixels, false, 0.0f).x, r.width);
    // Relies on alignment values running left, centre, right in rows of three: 4 % 3 is 1, so
    // centred text ends half its width right of the middle.
    const int column = static_cast<int>(label.GetAlignment()) % 3;
    const float x = column == 0   ? r.x + width
                    : column == 1 ? r.GetCenter().x + width * 0.5f
                                  : r.GetMax().x;
    const float height = pixels * 1.1f;
    const float y = std::clamp(r.GetCenter().y - height * 0.5f, r.y, r.GetMax().y - height);
    ui.DrawRect(Rect{x + 1.0f, y, std::max(2.0f, pixels * 0.08f), height}, label.GetColor(), 0.0f);
}

}  // namespace engine
