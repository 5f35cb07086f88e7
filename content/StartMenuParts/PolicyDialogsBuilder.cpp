/*
 * Builds two text dialogs from one helper and adds the buttons that differ: three choices for the
 * privacy policy, one close button for the terms. The choices call StartMenu, while the terms'
 * button closes its own modal directly. Both dialogs start hidden and are handed to StartMenu,
 * which can then open them.
 */
#include "content/StartMenuParts/PolicyDialogsBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "content/StartMenuParts/PolicyTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/StartMenu.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
const glm::vec2 CENTRE{0.5f};
const glm::vec2 WINDOW_SIZE{1400.0f, 900.0f};
const glm::vec2 BUTTON_SIZE{300.0f, 110.0f};
// The page of text spans y -260 to 300, and buttons 110 high at -350 span -405 to -295. That
// leaves 35 units between them, and 45 to the window's lower edge at -450.
constexpr float BUTTONS_Y = -350.0f;

// A dialog with a title and a page of text; returns its modal.
Modal* BuildTextDialog(engine::Scene& scene, engine::Transform& parent, const char* name,
                       const char* title, const char* text) {
    engine::GameObject* dialog = ui::CreateDialog(scene, name, parent, WINDOW_SIZE);
    auto* modal = dialog->AddComponent<Modal>();
    engine::Transform& window = ui::WindowOf(*dialog);
    ui::CreateText(scene, "Title", &window, title,
                   {{0.5f, 1.0f}, {0.0f, -30.0f}, {1200.0f, 110.0f}}, 72.0f);
    engine::Text* page = ui::CreateText(scene, "Text", &window, text,
                                        {CENTRE, {0.0f, 20.0f}, {1260.0f, 560.0f}}, 34.0f);
    page->SetAlignment(engine::Text::Alignment::UpperLeft);
    dialog->SetActive(false);
    return modal;
}
}  // namespace

void BuildPolicyDialogs(engine::Scene& scene, engine::Transform& parent, StartMenu& menu) {
    Modal* privacy = BuildTextDialog(scene, parent, "PrivacyPolicy", policy_texts::PRIVACY_TITLE,
                                     policy_texts::PRIVACY_TEXT);
    engine::Transform& window = ui::WindowOf(privacy->GetGameObject());
    // One row per button; action is a StartMenu method that takes no arguments, which lets a
    // single loop bind them all.
    struct Choice {
        const char* name;
        const char* label;
        void (StartMenu::*action)();
        float x;
    };
    // Buttons 300 wide with their middles 380 apart leave gaps of 80. The outer edges fall at -530
    // and 530, inside the window's 700 to either side.
    const Choice choices[] = {
        {"DeclineButton", "Decline", &StartMenu::DeclinePrivacyPolicy, -380.0f},
        {"TermsButton", "Terms", &StartMenu::OpenTerms, 0.0f},
        {"AcceptButton", "Accept", &StartMenu::AcceptPrivacyPolicy, 380.0f}};
    for (const Choice& choice : choices) {
        engine::Button* button = ui::CreateButton(scene, choice.name, &window, choice.label,
                                                  {CENTRE, {choice.x, BUTTONS_Y}, BUTTON_SIZE});
        // The listener is bound to the address of menu, so the reference passed in must be the
        // component that lives in the scene and not a copy.
        button->onClick.AddBoundListener(&menu, choice.action);
    }
    menu.privacyPolicyModal = privacy;

    // Built after the privacy dialog, so that it shows over it.
    Modal* terms = BuildTextDialog(scene, parent, "Terms", policy_texts::TERMS_TITLE,
                                   policy_texts::TERMS_TEXT);
    engine::Button* close =
        ui::CreateButton(scene, "CloseButton", &ui::WindowOf(terms->GetGameObject()), "Close",
                         {CENTRE, {0.0f, BUTTONS_Y}, BUTTON_SIZE});
    // Selects the Close without arguments. The button shuts the terms alone, so a privacy dialog
    // open beneath is left as it was.
    void (Modal::*closeTerms)() = &Modal::Close;
    close->onClick.AddBoundListener(terms, closeTerms);
    menu.termsModal = terms;
}

}  // namespace content
