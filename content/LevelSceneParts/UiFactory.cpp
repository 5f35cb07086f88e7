/*
 * Creates configured interface objects for the scene builders, from bare panels up to dialogs,
 * input fields and switches. The bigger helpers are put together from the smaller ones:
 * CreatePanel or CreateFullPanel makes and places the object, then components and child objects
 * are added. The functions keep no state between calls and work only on the scene and parent they
 * are given. Some child names carry meaning, since WindowOf finds a dialog's window by its name.
 */
#include "content/LevelSceneParts/UiFactory.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/PurloCatButton.h"

namespace content::ui {

namespace {
constexpr float DIALOG_OPEN_SECONDS = 0.25f;
constexpr float DIALOG_CLOSE_SECONDS = 0.2f;

// The cast is unchecked: the object must have a RectTransform, as those from CreateUIObject do.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}
}  // namespace

// With both anchors and the pivot on one point, the size delta is the real size and the position
// is the offset from that point. Anchor {0.5, 0}, position {0, 60} and size {600, 36} give a bar
// centred on the parent's bottom edge, its lower side 60 units above it.
engine::GameObject* CreatePanel(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, const Placement& placement) {
    engine::GameObject* object = engine::CreateUIObject(scene, name, parent);
    engine::RectTransform& rect = Rect(*object);
    rect.SetAnchorMin(placement.anchor);
    rect.SetAnchorMax(placement.anchor);
    rect.SetPivot(placement.anchor);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    return object;
}

// Between anchors at opposite corners the size delta means the difference from the parent's size,
// so zero keeps the panel exactly as large as the parent, even when the parent is resized.
engine::GameObject* CreateFullPanel(engine::Scene& scene, const std::string& name,
                                    engine::Transform* parent) {
    engine::GameObject* object = engine::CreateUIObject(scene, name, parent);
    engine::RectTransform& rect = Rect(*object);
    rect.SetAnchorMin(glm::vec2(0.0f));
    rect.SetAnchorMax(glm::vec2(1.0f));
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(glm::vec2(0.0f));
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    return object;
}

engine::Text* CreateText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         const std::string& text, const Placement& placement, float fontSize) {
    engine::GameObject* object = CreatePanel(scene, name, parent, placement);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

engine::Image* CreateImage(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           const std::string& sprite, const Placement& placement) {
    engine::GameObject* object = CreatePanel(scene, name, parent, placement);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // The sprite keeps its proportions inside the placement's size, so a box of another shape
    // leaves part of it empty rather than stretching the picture.
    image->SetPreserveAspect(true);
    return image;
}

engine::Button* CreateButton(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, const std::string& label,
                             const Placement& placement, engine::Text** labelOut) {
    engine::GameObject* object = CreatePanel(scene, name, parent, placement);
    auto* background = object->AddComponent<engine::Image>();
    background->SetSprite("button");
    background->SetType(engine::Image::Type::RoundedRect);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    object->AddComponent<PurloCatButton>();
    // The label fills the button and its font follows the height: a button 100 units high gets a
    // 45 unit font. The width plays no part, so a long label needs a wider placement.
    engine::Text* text =
        CreateText(scene, "Text", &object->GetTransform(), label,
                   {glm::vec2(0.5f), glm::vec2(0.0f), placement.size}, placement.size.y * 0.45f);
    // The label must not swallow the button's clicks.
    text->SetRaycastTarget(false);
    // Callers that will change the label later can ask for it here; the rest leave the pointer
    // null.
    if (labelOut) *labelOut = text;
    return button;
}

void AddDialogAnimator(engine::GameObject& object) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->AddState({"open", DIALOG_OPEN_SECONDS, false});
    animator->AddState({"close", DIALOG_CLOSE_SECONDS, false});
    // Opening is the default state, so closing has to be requested by name.
    animator->SetDefaultState("open");
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
}

// The returned object is the full-screen backdrop, not the window, so content belongs under
// WindowOf(dialog). The dialog is left active; hiding it is up to the caller.
engine::GameObject* CreateDialog(engine::Scene& scene, const std::string& name,
                                 engine::Transform& parent, const glm::vec2& windowSize) {
    engine::GameObject* dialog = CreateFullPanel(scene, name, &parent);
    auto* backdrop = dialog->AddComponent<engine::Image>();
    backdrop->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    AddDialogAnimator(*dialog);
    engine::GameObject* window = CreatePanel(scene, "Window", &dialog->GetTransform(),
                                             {glm::vec2(0.5f), glm::vec2(0.0f), windowSize});
    auto* frame = window->AddComponent<engine::Image>();
    frame->SetSprite("popupBackground");
    frame->SetType(engine::Image::Type::RoundedRect);
    return dialog;
}

// Meant for objects made by CreateDialog: the result of the lookup is dereferenced without a
// check, so the direct child "Window" has to exist and keep its name.
engine::Transform& WindowOf(engine::GameObject& dialog) {
    return *dialog.GetTransform().Find("Window");
}

engine::InputField* CreateInputField(engine::Scene& scene, const std::string& name,
                                     engine::Transform* parent, const std::string& placeholder,
                                     const Placement& placement, float fontSize) {
    engine::GameObject* object = CreatePanel(scene, name, parent, placement);
    auto* box = object->AddComponent<engine::Image>();
    box->SetColor({0.96f, 0.96f, 0.94f, 1.0f});
    auto* field = object->AddComponent<engine::InputField>();
    // The text and the placeholder share this inner rect, 15 units in from the left and right and
    // 8 from the top and bottom. A 400 x 60 field leaves 370 x 44 for them.
    const Placement inside{glm::vec2(0.5f), glm::vec2(0.0f),
                           placement.size - glm::vec2(30.0f, 16.0f)};
    engine::Text* text = CreateText(scene, "Text", &object->GetTransform(), "", inside, fontSize);
    text->SetColor({0.12f, 0.12f, 0.14f, 1.0f});
    text->SetRaycastTarget(false);
    engine::Text* hint =
        CreateText(scene, "Placeholder", &object->GetTransform(), placeholder, inside, fontSize);
    hint->SetColor({0.45f, 0.45f, 0.48f, 1.0f});
    hint->SetRaycastTarget(false);
    // The height alone decides between a one-line and a multi-line field. With a font of 40 the
    // limit is 100 units: a box of 60, or of exactly 100, stays one-line, while 240 gives top-left
    // alignment, word wrap and multi-line input.
    const bool tall = placement.size.y > 2.5f * fontSize;
    // A tall box keeps square corners: round ones that large would cut into the text.
    if (!tall) box->SetType(engine::Image::Type::RoundedRect);
    const auto alignment =
        tall ? engine::Text::Alignment::UpperLeft : engine::Text::Alignment::MiddleLeft;
    // Both texts get the same alignment and wrapping, so typed text starts where the placeholder
    // stood.
    text->SetAlignment(alignment);
    hint->SetAlignment(alignment);
    text->SetWordWrap(tall);
    hint->SetWordWrap(tall);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    if (tall) field->SetLineType(engine::InputField::LineType::MultiLine);
    return field;
}

ButtonToggle* CreateToggle(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           const Placement& placement) {
    engine::GameObject* object = CreatePanel(scene, name, parent, placement);
    const Placement whole{glm::vec2(0.5f), glm::vec2(0.0f), placement.size};
    engine::GameObject* green = CreatePanel(scene, "Green", &object->GetTransform(), whole);
    auto* greenImage = green->AddComponent<engine::Image>();
    greenImage->SetColor({0.30f, 0.70f, 0.28f, 1.0f});
    greenImage->SetType(engine::Image::Type::RoundedRect);
    // Red has the same rect as green, so the two are alternatives and only one of them should be
    // active at a time.
    engine::GameObject* red = CreatePanel(scene, "Red", &object->GetTransform(), whole);
    auto* redImage = red->AddComponent<engine::Image>();
    redImage->SetColor({0.80f, 0.25f, 0.22f, 1.0f});
    redImage->SetType(engine::Image::Type::RoundedRect);
    // The knob is 12 units smaller than the switch is high, and `side` is how far from the centre
    // it rests, leaving a gap of 6 at the end. For a 160 x 60 switch the knob is 48 and side is
    // (160 - 48) / 2 - 6 = 50, so its outer edge lies at 74 of 80.
    const float knobSize = placement.size.y - 12.0f;
    const float side = (placement.size.x - knobSize) * 0.5f - 6.0f;
    engine::GameObject* knob = CreatePanel(scene, "Bubble", &object->GetTransform(),
                                           {glm::vec2(0.5f), {side, 0.0f}, glm::vec2(knobSize)});
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->SetType(engine::Image::Type::RoundedRect);
    knobImage->SetRaycastTarget(false);
    // The label is shifted half as far the opposite way, clear of the knob: -25 in the 160 x 60
    // case. Like the knob it ignores raycasts, which leaves clicks to the backgrounds.
    engine::Text* label =
        CreateText(scene, "Text", &object->GetTransform(), ButtonToggle::ON_TEXT,
                   {glm::vec2(0.5f), {-side * 0.5f, 0.0f}, whole.size}, placement.size.y * 0.4f);
    label->SetRaycastTarget(false);
    auto* toggle = object->AddComponent<ButtonToggle>();
    // The toggle's references are filled in before the click listener is added, so a click finds
    // them all set.
    toggle->bubble = knob;
    toggle->text = label;
    toggle->green = green;
    toggle->red = red;
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(greenImage);
    object->AddComponent<PurloCatButton>();
    button->onClick.AddBoundListener(toggle, &ButtonToggle::ToggleButton);
    // The switch starts out looking on: knob at the right, the ON text, green showing. A caller
    // whose setting is off has to bring the toggle in line.
    red->SetActive(false);
    return toggle;
}

}  // namespace content::ui
