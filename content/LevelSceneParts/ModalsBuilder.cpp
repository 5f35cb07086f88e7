/*
 * Builds the level's dialogs under the modals canvas and leaves them hidden: two pause menus,
 * three popups and the market. The popups are filled in layers: the one-button part goes into all
 * three, the close button into the two larger ones, and the middle button only into the largest.
 * This works because each larger popup can be passed as the smaller kind. BuildLevelModals fixes
 * the order, with the popups before the market that refers to them, and the gradients must be in
 * the refs beforehand.
 */
#include "content/LevelSceneParts/ModalsBuilder.h"

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/MarketBuilder.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelButtons.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"

namespace content {

namespace {
using ui::Placement;

const glm::vec2 CENTRE{0.5f};
const glm::vec2 DIALOG_SIZE{900.0f, 620.0f};
const glm::vec2 BUTTON_SIZE{260.0f, 110.0f};

// Gives the dialogs here one common size; the contents go into the window inside, reached through
// WindowOf.
engine::GameObject* CreateDialog(engine::Scene& scene, const std::string& name,
                                 engine::Transform& parent) {
    return ui::CreateDialog(scene, name, parent, DIALOG_SIZE);
}

using ui::WindowOf;

void BuildPauseMenu(engine::Scene& scene, engine::Transform& parent, LevelButtons& relay,
                    LevelSceneRefs& refs) {
    engine::GameObject* menu = CreateDialog(scene, "PauseMenu", parent);
    menu->AddComponent<Modal>();
    engine::Transform& window = WindowOf(*menu);
    ui::CreateText(scene, "Title", &window, "Pause",
                   {{0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 110.0f}}, 72.0f);
    // A row joins a button's texts to the relay method it calls and to its height in the window.
    // The rows are 130 apart, so buttons 110 high leave 20 between them.
    struct Entry {
        const char* name;
        const char* label;
        void (LevelButtons::*action)();
        float y;
    };
    const Entry entries[] = {{"ResumeButton", "Resume", &LevelButtons::Resume, 90.0f},
                             // Mid-run, a replay pays its life: Restart, not
                             // the game-over popups' Retry.
                             {"RestartButton", "Restart", &LevelButtons::Restart, -40.0f},
                             {"QuitButton", "Quit", &LevelButtons::Quit, -170.0f}};
    for (const Entry& entry : entries) {
        engine::Button* button = ui::CreateButton(scene, entry.name, &window, entry.label,
                                                  {CENTRE, {0.0f, entry.y}, {420.0f, 110.0f}});
        button->onClick.AddBoundListener(&relay, entry.action);
    }
    // Deactivated once its contents are complete, and reached afterwards through the refs.
    menu->SetActive(false);
    refs.pauseMenu = menu;
}

// The kingdom run's pause menu: a restart would replay the attack, so
// there is none.
void BuildKingdomPauseMenu(engine::Scene& scene, engine::Transform& parent, LevelButtons& relay,
                           LevelSceneRefs& refs) {
    engine::GameObject* menu = CreateDialog(scene, "KingdomPauseMenu", parent);
    menu->AddComponent<Modal>();
    engine::Transform& window = WindowOf(*menu);
    ui::CreateText(scene, "Title", &window, "Pause",
                   {{0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 110.0f}}, 72.0f);
    ui::CreateButton(scene, "ResumeButton", &window, "Resume",
                     {CENTRE, {0.0f, 40.0f}, {420.0f, 110.0f}})
        ->onClick.AddBoundListener(&relay, &LevelButtons::Resume);
    ui::CreateButton(scene, "QuitButton", &window, "Quit",
                     {CENTRE, {0.0f, -110.0f}, {420.0f, 110.0f}})
        ->onClick.AddBoundListener(&relay, &LevelButtons::Quit);
    menu->SetActive(false);
    // Stored in a field of its own, so both menus exist side by side and the controller's wiring
    // decides which one opens.
    refs.kingdomPauseMenu = menu;
}

// Fills the one-button part of any popup: title, message and OK.
void FillOneButton(engine::Scene& scene, OneButtonPopUp& popup, const LevelSceneRefs& refs,
                   const Placement& okPlacement) {
    // The popup component must already sit on an object made by CreateDialog, because the window
    // is looked up from it. Title and message stay empty for the popup's user to fill in.
    engine::GameObject& dialog = popup.GetGameObject();
    engine::Transform& window = WindowOf(dialog);
    popup.title = ui::CreateText(scene, "Title", &window, "",
                                 {{0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 110.0f}}, 64.0f);
    popup.message = ui::CreateText(scene, "Message", &window, "",
                                   {CENTRE, {0.0f, 40.0f}, {780.0f, 260.0f}}, 44.0f);
    // The button's caption comes back through a plain pointer, which is then assigned to the
    // popup's field.
    engine::Text* okText = nullptr;
    popup.okButton = ui::CreateButton(scene, "OkButton", &window, "Ok", okPlacement, &okText);
    popup.okButtonText = okText;
    // These are copies of what the refs hold now, so both gradients have to be set before the
    // popups are built.
    popup.redGradient = refs.redGradient;
    popup.greenGradient = refs.greenGradient;
    // The Modal is added here for the three popups, so their builders must not add another, while
    // the pause menus add their own.
    popup.modalScript = dialog.AddComponent<Modal>();
}

// Adds the second button to a popup that FillOneButton has prepared. The caller chooses the place,
// since it depends on how many buttons share the row.
void FillCloseButton(engine::Scene& scene, TwoButtonsPopUp& popup, const Placement& placement) {
    engine::Text* closeText = nullptr;
    engine::Button* close = ui::CreateButton(scene, "CloseButton", &WindowOf(popup.GetGameObject()),
                                             "Cancel", placement, &closeText);
    popup.closeButton = close;
    popup.closeButtonText = closeText;
    popup.buttonImage = close->GetGameObject().GetComponent<engine::Image>();
    popup.greenButton = "greenButton";
}

}  // namespace

void BuildPopUps(engine::Scene& scene, engine::Transform& parent, LevelSceneRefs& refs) {
    const float buttonsY = -200.0f;

    engine::GameObject* one = CreateDialog(scene, "OneButtonPopUp", parent);
    auto* onePopUp = one->AddComponent<OneButtonPopUp>();
    // The OK button has the row to itself and is centred. With two buttons the centres are at 170
    // and -170, which leaves 80 between buttons 260 wide.
    FillOneButton(scene, *onePopUp, refs, {CENTRE, {0.0f, buttonsY}, BUTTON_SIZE});
    one->SetActive(false);
    refs.oneButtonPopUp = onePopUp;

    engine::GameObject* two = CreateDialog(scene, "TwoButtonsPopUp", parent);
    auto* twoPopUp = two->AddComponent<TwoButtonsPopUp>();
    FillOneButton(scene, *twoPopUp, refs, {CENTRE, {170.0f, buttonsY}, BUTTON_SIZE});
    FillCloseButton(scene, *twoPopUp, {CENTRE, {-170.0f, buttonsY}, BUTTON_SIZE});
    two->SetActive(false);
    refs.twoButtonsPopUp = twoPopUp;

    engine::GameObject* three = CreateDialog(scene, "ThreeButtonsPopUp", parent);
    auto* threePopUp = three->AddComponent<ThreeButtonsPopUp>();
    // The outer buttons move to 290 and -290 to make room for the middle one. That leaves 30 on
    // either side of it, and the row ends 420 from the centre, inside the window's 450.
    FillOneButton(scene, *threePopUp, refs, {CENTRE, {290.0f, buttonsY}, BUTTON_SIZE});
    FillCloseButton(scene, *threePopUp, {CENTRE, {-290.0f, buttonsY}, BUTTON_SIZE});
    engine::Text* middleText = nullptr;
    threePopUp->middleButton =
        ui::CreateButton(scene, "MiddleButton", &WindowOf(*three), "Watch Ad",
                         {CENTRE, {0.0f, buttonsY}, BUTTON_SIZE}, &middleText);
    threePopUp->middleButtonText = middleText;
    three->SetActive(false);
    refs.threeButtonsPopUp = threePopUp;
}

// The pause menus could come in any order, but BuildPopUps has to precede BuildMarket, which
// copies the one-button and two-button popups out of the refs.
void BuildLevelModals(engine::Scene& scene, engine::Transform& modalsCanvas, LevelButtons& relay,
                      LevelSceneRefs& refs) {
    BuildPauseMenu(scene, modalsCanvas, relay, refs);
    BuildKingdomPauseMenu(scene, modalsCanvas, relay, refs);
    BuildPopUps(scene, modalsCanvas, refs);
    BuildMarket(scene, modalsCanvas, relay, refs);
}

}  // namespace content
