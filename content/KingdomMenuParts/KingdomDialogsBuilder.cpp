/*
 * Builds five dialogs under one canvas and leaves them switched off. The builders share a pattern:
 * make the dialog and its window, add the component that runs it, fill in that component's
 * references and the button listeners, switch the object off, and store the component in the map.
 * Clicks then go one of two ways: to the dialog's own component, as for closing and attacking, or
 * to the map, as for retrying and going back. The map must exist before this runs, since its
 * address goes into listeners and references.
 */
#include "content/KingdomMenuParts/KingdomDialogsBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/KingdomMenu.h"
#include "game/online/RegionModal.h"
#include "game/ui/Modal.h"
#include "game/ui/NotificationModal.h"
#include "game/ui/OneButtonPopUp.h"

namespace content {

namespace {
using ui::Placement;
using ui::WindowOf;

// Anchor for parts measured from the middle of their parent. Titles use {0.5, 1.0} instead, which
// ties them to the top edge, so they keep their distance from it whatever the window's height.
const glm::vec2 CENTRE{0.5f};
const glm::vec2 BUTTON_SIZE{260.0f, 110.0f};
// One pair of gradients serves the region dialog, the error popup and the level-up title, so a
// change here recolours them together.
const engine::ColorGradient GREEN = engine::ColorGradient::Vertical(
    "green", {0.55f, 0.93f, 0.36f, 1.0f}, {0.16f, 0.62f, 0.18f, 1.0f});
const engine::ColorGradient RED =
    engine::ColorGradient::Vertical("red", {1.0f, 0.45f, 0.38f, 1.0f}, {0.78f, 0.1f, 0.1f, 1.0f});

// A dialog whose close button only closes it.
engine::Button* CloseButton(engine::Scene& scene, engine::GameObject& dialog, Modal& modal,
                            const std::string& label, const Placement& placement) {
    engine::Button* button =
        ui::CreateButton(scene, "CloseButton", &WindowOf(dialog), label, placement);
    // Close has more than one form; the cast picks the one without arguments, which a click can
    // call.
    button->onClick.AddBoundListener(&modal, static_cast<void (Modal::*)()>(&Modal::Close));
    return button;
}

// Makes an empty text that takes its size from the area around it instead of from a placement. The
// cast relies on the UI factory giving its objects a RectTransform; on a plain Transform it would
// be undefined behaviour.
engine::Text* FillingText(engine::Scene& scene, const std::string& name, engine::GameObject& area,
                          float fontSize) {
    engine::Text* text = ui::CreateText(scene, name, &area.GetTransform(), "", {}, fontSize);
    auto& rect = static_cast<engine::RectTransform&>(text->GetGameObject().GetTransform());
    // Anchors in opposite corners with zero offsets make the text exactly as large as its parent:
    // 900 by 80 in the title's area, 900 by 170 in the text's.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return text;
}

// RegionModal is itself a Modal, so one component both holds the region's details and answers the
// shared close button. The name, status and timer texts start empty, and the component keeps
// references to them.
void BuildRegionDialog(engine::Scene& scene, engine::Transform& parent, KingdomMenu& map) {
    engine::GameObject* dialog = ui::CreateDialog(scene, "RegionModal", parent, {1000.0f, 680.0f});
    auto* modal = dialog->AddComponent<RegionModal>();
    engine::Transform& window = WindowOf(*dialog);
    modal->regionNameTMP = ui::CreateText(scene, "RegionName", &window, "",
                                          {{0.5f, 1.0f}, {0.0f, -60.0f}, {900.0f, 90.0f}}, 60.0f);
    // The dialog sets the labels' offsets and heights itself: each fills an
    // area of its own, the title's above the text's.
    engine::GameObject* status =
        ui::CreatePanel(scene, "Status", &window, {CENTRE, {0.0f, 40.0f}, {900.0f, 300.0f}});
    engine::GameObject* titleArea =
        ui::CreatePanel(scene, "TitleArea", &status->GetTransform(),
                        {{0.5f, 1.0f}, {0.0f, -50.0f}, {900.0f, 80.0f}});
    // With centred pivots, the title's area covers 10 to 90 below the top of the 300 high panel.
    // This one is centred 125 above the bottom, which is 175 below the top, so it covers 90 to 260
    // and the two meet without overlapping.
    engine::GameObject* textArea =
        ui::CreatePanel(scene, "TextArea", &status->GetTransform(),
                        {{0.5f, 0.0f}, {0.0f, 125.0f}, {900.0f, 170.0f}});
    modal->statusTitleTMP = FillingText(scene, "StatusTitle", *titleArea, 56.0f);
    modal->statusTextTMP = FillingText(scene, "StatusText", *textArea, 38.0f);
    modal->attackBackTimerTMP = ui::CreateText(scene, "AttackBackTimer", &window, "",
                                               {CENTRE, {0.0f, -130.0f}, {900.0f, 60.0f}}, 36.0f);
    engine::Text* attackLabel = nullptr;
    // The factory hands the button's label back through the last argument, so the dialog can hold
    // the text as well as the button.
    modal->attackButton = ui::CreateButton(scene, "AttackButton", &window, RegionModal::ATTACK,
                                           {CENTRE, {170.0f, -250.0f}, BUTTON_SIZE}, &attackLabel);
    modal->attackButtonTMP = attackLabel;
    modal->attackButton.Get()->onClick.AddBoundListener(modal, &RegionModal::Attack);
    // The dialog keeps the button's whole object, not just the Button component, so it can act on
    // everything the button shows.
    modal->closeButton =
        &CloseButton(scene, *dialog, *modal, "Close", {CENTRE, {0.0f, -250.0f}, BUTTON_SIZE})
             ->GetGameObject();
    modal->greenColorGradient = GREEN;
    modal->redColorGradient = RED;
    // The way back from the dialog to the map; the map's own reference to the dialog is set below,
    // so each can reach the other.
    modal->kingdomMenu = engine::Ref<KingdomMenu>(&map);
    dialog->SetActive(false);
    map.regionModal = modal;
}

// A plain Modal is enough here, as both buttons are bound to the map and none to the dialog.
// Centred at 170 and -170 and 260 wide, they leave a gap of 80 between them.
void BuildNoInternet(engine::Scene& scene, engine::Transform& parent, KingdomMenu& map) {
    engine::GameObject* dialog =
        ui::CreateDialog(scene, "NoInternetModal", parent, {900.0f, 520.0f});
    auto* modal = dialog->AddComponent<Modal>();
    engine::Transform& window = WindowOf(*dialog);
    ui::CreateText(scene, "Title", &window, "No Internet",
                   {{0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 100.0f}}, 64.0f);
    ui::CreateText(scene, "Message", &window,
                   "The kingdom could not be reached. Check your connection and try again.",
                   {CENTRE, {0.0f, 20.0f}, {800.0f, 200.0f}}, 40.0f);
    engine::Button* retry = ui::CreateButton(scene, "RetryButton", &window, "Retry",
                                             {CENTRE, {170.0f, -170.0f}, BUTTON_SIZE});
    retry->onClick.AddBoundListener(&map, &KingdomMenu::RetryPopulateKingdom);
    engine::Button* back = ui::CreateButton(scene, "BackButton", &window, "Back",
                                            {CENTRE, {-170.0f, -170.0f}, BUTTON_SIZE});
    back->onClick.AddBoundListener(&map, &KingdomMenu::BackButton);
    dialog->SetActive(false);
    map.noInternetModal = modal;
}

// A reusable popup: the component receives the title, message, button, label and both gradients,
// so one dialog can serve different errors. Title and button begin with default words, the message
// with none.
void BuildErrorPopUp(engine::Scene& scene, engine::Transform& parent, KingdomMenu& map) {
    engine::GameObject* dialog =
        ui::CreateDialog(scene, "OneButtonPopUp", parent, {900.0f, 560.0f});
    auto* popup = dialog->AddComponent<OneButtonPopUp>();
    engine::Transform& window = WindowOf(*dialog);
    popup->title = ui::CreateText(scene, "Title", &window, "OH - OH",
                                  {{0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 100.0f}}, 64.0f);
    popup->title.Get()->SetColorGradient(RED);
    popup->message = ui::CreateText(scene, "Message", &window, "",
                                    {CENTRE, {0.0f, 20.0f}, {800.0f, 220.0f}}, 40.0f);
    engine::Text* okText = nullptr;
    popup->okButton = ui::CreateButton(scene, "OkButton", &window, "Ok",
                                       {CENTRE, {0.0f, -180.0f}, BUTTON_SIZE}, &okText);
    popup->okButtonText = okText;
    popup->redGradient = RED;
    popup->greenGradient = GREEN;
    // Unlike RegionModal, OneButtonPopUp is given a separate Modal on the same object and works
    // through this reference.
    popup->modalScript = dialog->AddComponent<Modal>();
    dialog->SetActive(false);
    map.oneButtonPopUp = popup;
}

void BuildInfo(engine::Scene& scene, engine::Transform& parent, KingdomMenu& map) {
    engine::GameObject* dialog = ui::CreateDialog(scene, "InfoModal", parent, {1200.0f, 760.0f});
    auto* modal = dialog->AddComponent<Modal>();
    engine::Transform& window = WindowOf(*dialog);
    ui::CreateText(scene, "Title", &window, "The Kingdom",
                   {{0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 100.0f}}, 64.0f);
    ui::CreateText(scene, "Rules", &window,
                   "Attack a region by milking a farm against the clock: your time is your "
                   "score.\nAn owner has 24 hours after the attack to attack back on the same "
                   "farm, at least as fast.\nHold the most regions to lead your kingdom.",
                   {CENTRE, {0.0f, 20.0f}, {1080.0f, 420.0f}}, 38.0f);
    // The returned button is not kept, since nothing here changes it after it is built.
    CloseButton(scene, *dialog, *modal, "Ok", {CENTRE, {0.0f, -280.0f}, BUTTON_SIZE});
    dialog->SetActive(false);
    map.infoModal = modal;
}

// The texts are fixed and no button is added here, so the map needs to hold only the notice
// component.
void BuildLevelUp(engine::Scene& scene, engine::Transform& parent, KingdomMenu& map) {
    engine::GameObject* dialog = ui::CreateDialog(scene, "LevelUpModal", parent, {900.0f, 400.0f});
    auto* notice = dialog->AddComponent<NotificationModal>();
    engine::Text* title = ui::CreateText(scene, "Title", &WindowOf(*dialog), "Level Up!",
                                         {CENTRE, {0.0f, 40.0f}, {800.0f, 120.0f}}, 80.0f);
    title->SetColorGradient(GREEN);
    ui::CreateText(scene, "Message", &WindowOf(*dialog), "Your kingdom has grown.",
                   {CENTRE, {0.0f, -80.0f}, {800.0f, 80.0f}}, 40.0f);
    dialog->SetActive(false);
    // Stored after the object is switched off; the reference is how the map finds a dialog that is
    // not showing.
    map.levelUpModal = notice;
}
}  // namespace

// Each call fills one of the map's five references and none reads what another has made. Their
// order is the order in which the dialogs are created under the canvas.
void BuildKingdomDialogs(engine::Scene& scene, engine::Transform& modalsCanvas, KingdomMenu& map) {
    BuildRegionDialog(scene, modalsCanvas, map);
    BuildNoInternet(scene, modalsCanvas, map);
    BuildErrorPopUp(scene, modalsCanvas, map);
    BuildInfo(scene, modalsCanvas, map);
    BuildLevelUp(scene, modalsCanvas, map);
}

}  // namespace content
