#include "content/LevelSceneParts/UiFactory.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PurloCatButton.h"

namespace content::ui {

namespace {
constexpr float DIALOG_OPEN_SECONDS = 0.25f;
constexpr float DIALOG_CLOSE_SECONDS = 0.2f;

engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}
}  // namespace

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
    engine::Text* text =
        CreateText(scene, "Text", &object->GetTransform(), label,
                   {glm::vec2(0.5f), glm::vec2(0.0f), placement.size}, placement.size.y * 0.45f);
    // The label must not swallow the button's clicks.
    text->SetRaycastTarget(false);
    if (labelOut) *labelOut = text;
    return button;
}

void AddDialogAnimator(engine::GameObject& object) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->AddState({"open", DIALOG_OPEN_SECONDS, false});
    animator->AddState({"close", DIALOG_CLOSE_SECONDS, false});
    animator->SetDefaultState("open");
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
}

}  // namespace content::ui
