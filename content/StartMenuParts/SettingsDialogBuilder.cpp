/*
 * Builds the settings dialog in code and ties it to one Settings component, which receives the
 * button presses and the references to the widgets. The component is added before the controls,
 * because the listeners bind to it while the controls are made. The switches and the house picker
 * come from tables of pointers to Settings members, so a new row needs a table entry rather than
 * new layout code. The feedback form is built before the review prompt, which takes a reference to
 * it. Dialog, picker and templates are left inactive.
 */
#include "content/StartMenuParts/SettingsDialogBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "content/StartMenuParts/FeedbackFormBuilder.h"
#include "content/StartMenuParts/ReviewPromptBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/Text.h"
#include "game/menus/Settings.h"
#include "game/services/NotificationsManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/ButtonToggle.h"

namespace content {

namespace {
using ui::Placement;
const glm::vec2 CENTRE{0.5f};

// Shared by TintHouses and the picker, so that the registered style and the sprite set on a house
// carry the same name. A colour called "Red" would give "houseRed".
std::string HouseSprite(const std::string& color) {
    return "house" + color;
}

// The palette colours as the houses' pictures.
void TintHouses() {
    for (const auto& [name, color] : PurloCatConstants::COLORS) {
        // Converted to float before the division, so the channels keep their fraction: 204 becomes
        // 0.8, and 0.8 * 0.6 = 0.48 is used for the style's second colour.
        const glm::vec3 face = glm::vec3(color.r, color.g, color.b) / 255.0f;
        engine::SpriteStyles::RegisterStyle(HouseSprite(name),
                                            {engine::SpriteStyle::Fill::Raised, face, face * 0.6f});
    }
}

// Left-aligned within its box, so captions of different lengths that share a centre and a width
// start at the same x.
engine::Text* Label(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                    const std::string& text, const Placement& placement, float size = 40.0f) {
    engine::Text* label = ui::CreateText(scene, name, &parent, text, placement, size);
    label->SetAlignment(engine::Text::Alignment::MiddleLeft);
    return label;
}

// One switch as data. The field and preview entries are pointers to members, applied to the
// Settings object in the loop below; a null preview means this builder adds no listener to the
// switch.
struct SwitchRow {
    const char* name;
    const char* label;
    engine::Ref<ButtonToggle> Settings::*field;
    void (Settings::*preview)();
};

void BuildSwitches(engine::Scene& scene, engine::Transform& window, Settings& settings) {
    const SwitchRow rows[] = {
        {"MusicToggle", "Music", &Settings::musicToggle, &Settings::ToggleMusic},
        {"SoundsToggle", "Sound effects", &Settings::soundsToggle, nullptr},
        {"VibrationsToggle", "Vibration", &Settings::vibrationsToggle, &Settings::ToggleVibrations},
        {"AllLivesToggle", "Full lives notice", &Settings::allLivesToggle, nullptr},
        {"RegionAttackedToggle", "Region attacked", &Settings::regionAttackedToggle, nullptr},
        {"AttackBackToggle", "Attack back", &Settings::attackBackToggle, nullptr},
        {"KingdomReadyToggle", "Kingdom ready", &Settings::kingdomReadyToggle, nullptr},
        {"LevelChangeToggle", "Kingdom level", &Settings::levelChangeToggle, nullptr},
    };
    Label(scene, window, "SwitchesTitle", "Sound and notices",
          {CENTRE, {350.0f, 330.0f}, {640.0f, 60.0f}}, 44.0f);
    // Eight rows 76 apart run from 255 down to 255 - 7 * 76 = -277. A ninth at -353 would push its
    // label box, which starts at x = 300 - 270 = 30, into the Save button, whose top is at -385 +
    // 55 = -330 and right edge at 170.
    float y = 255.0f;
    for (const SwitchRow& row : rows) {
        Label(scene, window, std::string(row.name) + "Label", row.label,
              {CENTRE, {300.0f, y}, {540.0f, 60.0f}}, 38.0f);
        ButtonToggle* toggle =
            ui::CreateToggle(scene, row.name, &window, {CENTRE, {580.0f, y}, {150.0f, 62.0f}});
        // The switch flips itself first, then the preview reads it.
        if (row.preview)
            toggle->GetGameObject().GetComponent<engine::Button>()->onClick.AddBoundListener(
                &settings, row.preview);
        // Member access binds tighter than .*, so this reads row.field first and then writes that
        // member of settings.
        settings.*row.field = toggle;
        y -= 76.0f;
    }
}

// The picker is a dialog of its own under the settings dialog, with a Modal component that
// settings keeps as housesModal. Each house is an image with a button on the same object; a press
// calls the Select method of its table entry.
void BuildHousesModal(engine::Scene& scene, engine::Transform& parent, Settings& settings) {
    engine::GameObject* picker = ui::CreateDialog(scene, "HousesModal", parent, {1200.0f, 520.0f});
    auto* modal = picker->AddComponent<Modal>();
    engine::Transform& window = ui::WindowOf(*picker);
    ui::CreateText(scene, "Title", &window, "Pick your house",
                   {{0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 100.0f}}, 64.0f);
    struct Choice {
        const std::string* color;
        void (Settings::*select)();
        engine::Ref<engine::GameObject> Settings::*check;
        std::string Settings::*sprite;
    };
    const Choice choices[] = {
        {&PurloCatConstants::BROWN, &Settings::SelectBrown, &Settings::brownHouseSelected,
         &Settings::brownHouse},
        {&PurloCatConstants::BLUE, &Settings::SelectBlue, &Settings::blueHouseSelected,
         &Settings::blueHouse},
        {&PurloCatConstants::RED, &Settings::SelectRed, &Settings::redHouseSelected,
         &Settings::redHouse},
        {&PurloCatConstants::GREEN, &Settings::SelectGreen, &Settings::greenHouseSelected,
         &Settings::greenHouse},
        {&PurloCatConstants::MAGENTA, &Settings::SelectMagenta, &Settings::magentaHouseSelected,
         &Settings::magentaHouse},
    };
    // Five houses 220 apart are centred on the window: -440, -220, 0, 220, 440. Each is 180 wide,
    // so the outer edge lies at 440 + 90 = 530, inside the window's half width of 600.
    float x = -440.0f;
    for (const Choice& choice : choices) {
        const std::string sprite = HouseSprite(*choice.color);
        engine::GameObject* house = ui::CreatePanel(scene, *choice.color + "House", &window,
                                                    {CENTRE, {x, -20.0f}, {180.0f, 180.0f}});
        auto* image = house->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::RoundedRect);
        house->AddComponent<engine::Button>()->onClick.AddBoundListener(&settings, choice.select);
        engine::Image* check = ui::CreateImage(scene, "Selected", &house->GetTransform(), "",
                                               {{0.5f, 0.0f}, {0.0f, -50.0f}, {60.0f, 20.0f}});
        // Neither the mark nor the name below takes pointer hits, so a press on them reaches the
        // house's own button.
        check->SetRaycastTarget(false);
        ui::CreateText(scene, "Name", &house->GetTransform(), *choice.color,
                       {CENTRE, {0.0f, 0.0f}, {180.0f, 60.0f}}, 34.0f)
            ->SetRaycastTarget(false);
        settings.*choice.check = &check->GetGameObject();
        // Settings stores the very name the picture was given, so the two cannot differ.
        settings.*choice.sprite = sprite;
        check->GetGameObject().SetActive(false);
        x += 220.0f;
    }
    picker->SetActive(false);
    settings.housesModal = modal;
}
}  // namespace

Settings* BuildSettingsDialog(engine::Scene& scene, engine::Transform& parent,
                              engine::Component& requestHost,
                              NotificationsManager* notificationsManager) {
    // Runs before any house sprite is set, so the names are already registered when the picker
    // uses them.
    TintHouses();
    engine::GameObject* dialog = ui::CreateDialog(scene, "Settings", parent, {1600.0f, 960.0f});
    auto* settings = dialog->AddComponent<Settings>();
    settings->requestHost = &requestHost;
    settings->notificationsManager = notificationsManager;
    engine::Transform& window = ui::WindowOf(*dialog);
    ui::CreateText(scene, "Title", &window, "Settings",
                   {{0.5f, 1.0f}, {0.0f, -25.0f}, {900.0f, 110.0f}}, 80.0f);

    Label(scene, window, "NicknameTitle", "Nickname", {CENTRE, {-400.0f, 330.0f}, {640.0f, 60.0f}},
          44.0f);
    engine::InputField* nickname =
        ui::CreateInputField(scene, "NicknameInput", &window, "Your nickname",
                             {CENTRE, {-400.0f, 250.0f}, {640.0f, 90.0f}}, 42.0f);
    nickname->SetCharacterLimit(Settings::NICKNAME_MAX_CHARACTERS);
    // Bound before nicknameInput and nicknameWarn are filled in at the end, so no text should be
    // put into the field in between.
    nickname->onValueChanged.AddBoundListener(settings, &Settings::OnNicknameChange);
    engine::Text* warn = Label(scene, window, "NicknameWarn", "Please choose a nickname.",
                               {CENTRE, {-400.0f, 180.0f}, {640.0f, 50.0f}}, 34.0f);
    warn->SetColor({1.0f, 0.86f, 0.35f, 1.0f});
    warn->GetGameObject().SetActive(false);

    Label(scene, window, "HouseTitle", "House colour", {CENTRE, {-400.0f, 110.0f}, {640.0f, 60.0f}},
          44.0f);
    engine::GameObject* house = ui::CreatePanel(scene, "HouseImage", &window,
                                                {CENTRE, {-560.0f, -40.0f}, {200.0f, 200.0f}});
    auto* houseImage = house->AddComponent<engine::Image>();
    houseImage->SetType(engine::Image::Type::RoundedRect);
    ui::CreateButton(scene, "ChangeHouseButton", &window, "Change",
                     {CENTRE, {-280.0f, -40.0f}, {280.0f, 100.0f}})
        ->onClick.AddBoundListener(settings, &Settings::OpenHousesModal);

    BuildSwitches(scene, window, *settings);

    ui::CreateButton(scene, "ReviewButton", &window, "Rate us",
                     {CENTRE, {-560.0f, -250.0f}, {280.0f, 100.0f}})
        ->onClick.AddBoundListener(settings, &Settings::AddReview);
    ui::CreateButton(scene, "FeedbackButton", &window, "Feedback",
                     {CENTRE, {-240.0f, -250.0f}, {280.0f, 100.0f}})
        ->onClick.AddBoundListener(settings, &Settings::OpenFeedback);
    ui::CreateButton(scene, "SaveButton", &window, "Save",
                     {CENTRE, {0.0f, -385.0f}, {340.0f, 110.0f}})
        ->onClick.AddBoundListener(settings, &Settings::Save);
    // The cast on the member pointer selects the Close that takes no argument, and settings is
    // passed as its Modal base to match it.
    ui::CreateButton(scene, "CloseButton", &window, "X",
                     {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}})
        ->onClick.AddBoundListener(static_cast<Modal*>(settings),
                                   static_cast<void (Modal::*)()>(&Modal::Close));

    BuildHousesModal(scene, dialog->GetTransform(), *settings);

    // Templates: inactive, cloned into the dialog when asked for.
    engine::GameObject* templates = ui::CreateFullPanel(scene, "Templates", &parent);
    // Switched off before it is filled, so nothing built under it is active in the scene.
    templates->SetActive(false);
    engine::GameObject* feedback = BuildFeedbackFormTemplate(scene, templates->GetTransform());
    engine::GameObject* review =
        BuildReviewPromptTemplate(scene, templates->GetTransform(), *feedback);
    // The same feedback template goes to settings here and to the review prompt above.
    settings->feedbackPrefab = feedback;
    settings->reviewModalPrefab = review;

    settings->nicknameInput = nickname;
    settings->nicknameWarn = &warn->GetGameObject();
    settings->houseImage = houseImage;
    dialog->SetActive(false);
    return settings;
}

}  // namespace content
