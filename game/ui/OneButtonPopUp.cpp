/*
 * Fills, shows, closes and clones a popup with a title, a message and an OK button. The text
 * setters go through SetLabel, which skips a missing label, and the OK action goes through
 * ReplaceCodeActions, so a reused popup drops the action set before.
 */
#include "game/ui/OneButtonPopUp.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void OneButtonPopUp::Show() {
    GetGameObject().SetActive(true);
}

void OneButtonPopUp::Close() {
    if (Modal* modal = modalScript.Get()) {
        // The modal may play a closing animation first, so IsActive can still be true after this
        // call.
        modal->Close();
        return;
    }
    GetGameObject().SetActive(false);
}

bool OneButtonPopUp::IsActive() const {
    return GetGameObject().IsActiveSelf();
}

OneButtonPopUp* OneButtonPopUp::New() {
    return CloneAs<OneButtonPopUp>();
}

engine::Component* OneButtonPopUp::CloneComponentOfObject() {
    const engine::GameObject& original = GetGameObject();
    const auto& components = original.GetAllComponents();
    // Finds this component's own slot before cloning: if it sits at index 2, the component at
    // index 2 of the copy is returned. If it is not found, index ends at the list's size and the
    // bounds check below gives nullptr.
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != this) ++index;
    engine::GameObject* copy = engine::Instantiate(original, GetTransform().GetParent(), false);
    if (!copy) return nullptr;
    // Same slot on the copy: several popups may share one object.
    const auto& copied = copy->GetAllComponents();
    return index < copied.size() ? copied[index].get() : nullptr;
}

void OneButtonPopUp::SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

void OneButtonPopUp::ReplaceCodeActions(const engine::Ref<engine::Button>& button,
                                        std::function<void()> action) {
    engine::Button* target = button.Get();
    if (!target) {
        engine::Log::Warning("Popup action set on a missing button");
        return;
    }
    // Cleared even when the new action is empty, which is how a caller takes an action away
    // without setting another.
    target->onClick.RemoveAllListeners();
    if (action) target->onClick.AddListener(std::move(action));
}

void OneButtonPopUp::SetTitle(const std::string& text) {
    SetLabel(title, text);
}
void OneButtonPopUp::SetMessage(const std::string& text) {
    SetLabel(message, text);
}
void OneButtonPopUp::SetOkButtonText(const std::string& text) {
    SetLabel(okButtonText, text);
}

void OneButtonPopUp::SetTitleGradient(const engine::ColorGradient& gradient) {
    if (engine::Text* label = title.Get()) label->SetColorGradient(gradient);
}

void OneButtonPopUp::SetOkCallBack(std::function<void()> action) {
    ReplaceCodeActions(okButton, std::move(action));
}
