/*
 * Builds the start menu scene: a meadow stage with a walking cat behind a canvas of buttons and
 * hidden dialogs. One StartMenu component joins them, holding references to the parts it controls
 * and receiving the button presses. The persistent services are built first, because the
 * NotificationsManager they return is passed to both the menu and the settings dialog. The mode
 * buttons and the duel difficulties occupy the same places, and the difficulties start hidden.
 */
#include "content/StartMenuScene.h"

#include <memory>

#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "content/StartMenuParts/MenuCatBuilder.h"
#include "content/StartMenuParts/MoreGamesBuilder.h"
#include "content/StartMenuParts/PolicyDialogsBuilder.h"
#include "content/StartMenuParts/SettingsDialogBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Cat.h"
#include "game/menus/Settings.h"
#include "game/menus/StartMenu.h"
#include "game/services/NotificationsManager.h"

namespace content {

namespace {
using ui::Placement;
const glm::vec2 CENTRE{0.5f};
const glm::vec2 MODE_BUTTON_SIZE{460.0f, 112.0f};
// The camera sees 11.25 units from bottom to top: about 20 across a wide screen.
constexpr float CAMERA_HALF_HEIGHT = 5.625f;
// The stage's units are pixels: the cat stands half a screen above its
// origin, which sits a little below the bottom of the view.
constexpr float STAGE_SCALE = 0.01f;
// The camera stays at height 0, so the view's bottom edge is at y = -5.625 and this origin lies
// 2.175 below it. A point 540 stage units up, half of a 1080 screen, is at -7.8 + 5.4 = -2.4,
// inside the view.
const glm::vec3 STAGE_POSITION{0.0f, -7.8f, 10.0f};
// In stage units: under the stage's scale of 0.01 the cat ends up with a world scale of 2.8.
constexpr float CAT_SIZE = 280.0f;

// A flat view across a meadow: an orthographic camera, so that the screen's
// corner has one world x at every depth, the cat walking along a strip of
// grass in the lower part of the picture.
void BuildStage(engine::Scene& scene, StartMenu& menu) {
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(CAMERA_HALF_HEIGHT);
    camera->SetBackgroundColor({0.45f, 0.74f, 0.96f, 1.0f});
    engine::GameObject* light = scene.CreateGameObject("Light");
    light->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    engine::GameObject* grass = scene.CreateGameObject("Meadow");
    grass->GetTransform().SetPosition({0.0f, -4.6f, 12.0f});
    // 60 wide against about 20 visible, so the ends stay out of the picture. For a centred cube of
    // side 1 the top lies at -4.6 + 1.2 = -3.4, above the view's bottom edge.
    grass->GetTransform().SetLocalScale({60.0f, 2.4f, 4.0f});
    grass->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::CUBE)
        ->SetSharedMaterial(
            std::make_shared<engine::Material>("meadow", glm::vec4(0.38f, 0.68f, 0.30f, 1.0f)));

    engine::GameObject* stage = scene.CreateGameObject("CatStage");
    stage->GetTransform().SetPosition(STAGE_POSITION);
    stage->GetTransform().SetLocalScale(glm::vec3(STAGE_SCALE));
    engine::GameObject* floor = scene.CreateGameObject("CatFloor", &stage->GetTransform());
    // A child of the stage, so the collider is in the same pixel units as the cat. No size is set
    // here; the menu gets the reference.
    menu.catFloorCollider = floor->AddComponent<engine::BoxCollider>();
    Cat* cat = BuildMenuCat(scene, "Cat", &stage->GetTransform());
    cat->GetTransform().SetLocalScale(glm::vec3(CAT_SIZE));
    menu.cat = cat;
}

// Makes one button of the column and binds its press to a StartMenu method. The button's object is
// returned rather than the component, so the caller can hide the button together with its label.
engine::GameObject* ModeButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                               const char* label, float y, StartMenu& menu,
                               void (StartMenu::*action)()) {
    engine::Button* button =
        ui::CreateButton(scene, name, parent, label, {CENTRE, {0.0f, y}, MODE_BUTTON_SIZE});
    button->onClick.AddBoundListener(&menu, action);
    return &button->GetGameObject();
}

// The mode buttons and, in their place while a duel is being chosen, the
// three difficulties and a way back.
void BuildModeButtons(engine::Scene& scene, engine::Transform* parent, StartMenu& menu) {
    // The declared type picks the PlayDuel that takes no argument, whatever overloads there may
    // be.
    void (StartMenu::*duel)() = &StartMenu::PlayDuel;
    // Rows are 130 apart and 112 high, leaving gaps of 18. The difficulty buttons below use the
    // same four heights, 170, 40, -90 and -220, so the two sets must not be visible together.
    menu.journeyButton = ModeButton(scene, parent, "JourneyButton", "Journey", 170.0f, menu,
                                    &StartMenu::PlayJourney);
    menu.duelButton = ModeButton(scene, parent, "DuelButton", "Duel", 40.0f, menu, duel);
    engine::GameObject* kingdom = ModeButton(scene, parent, "KingdomButton", "Kingdom", -90.0f,
                                             menu, &StartMenu::PlayKingdom);
    menu.kingdomButton = kingdom;
    menu.quitButton =
        ModeButton(scene, parent, "QuitButton", "Quit", -220.0f, menu, &StartMenu::QuitGame);
    // Two names for one object: hiding playButton hides the journey button as well.
    menu.playButton = menu.journeyButton;

    // On the kingdom button's corner: it goes with the button.
    engine::Image* badge =
        ui::CreateImage(scene, "RegionAttackNotification", &kingdom->GetTransform(), "badge",
                        {{1.0f, 1.0f}, {20.0f, 20.0f}, {70.0f, 70.0f}});
    badge->SetColor({0.9f, 0.15f, 0.12f, 1.0f});
    // Neither the badge nor its mark catches the pointer, so the corner of the kingdom button
    // stays clickable.
    badge->SetRaycastTarget(false);
    ui::CreateText(scene, "Text", &badge->GetTransform(), "!",
                   {CENTRE, glm::vec2(0.0f), {70.0f, 70.0f}}, 54.0f)
        ->SetRaycastTarget(false);
    badge->GetGameObject().SetActive(false);
    menu.regionAttackNotification = &badge->GetGameObject();

    menu.easyButton =
        ModeButton(scene, parent, "EasyButton", "Easy", 170.0f, menu, &StartMenu::PlayDuelEasy);
    menu.mediumButton = ModeButton(scene, parent, "MediumButton", "Medium", 40.0f, menu,
                                   &StartMenu::PlayDuelMedium);
    menu.hardButton =
        ModeButton(scene, parent, "HardButton", "Hard", -90.0f, menu, &StartMenu::PlayDuelHard);
    menu.backButton =
        ModeButton(scene, parent, "BackButton", "Back", -220.0f, menu, &StartMenu::BackFromDuel);
    // Lists the addresses of the menu's fields, so the loop works on the fields themselves. It has
    // to come after all four are assigned, since each one is dereferenced.
    for (const auto* button :
         {&menu.easyButton, &menu.mediumButton, &menu.hardButton, &menu.backButton})
        (*button)->SetActive(false);
}

void BuildMenu(engine::Scene& scene, NotificationsManager* notifications) {
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    // Width and height weigh equally when the 1920 x 1080 layout is scaled to a screen of another
    // shape.
    canvas->SetMatchWidthOrHeight(0.5f);
    engine::Transform* parent = &root->GetTransform();

    // The menu component has to exist before the stage and the buttons, which store into its
    // fields and bind to it. It sits on an object of its own, not under the canvas.
    engine::GameObject* menuObject = scene.CreateGameObject("StartMenu");
    auto* menu = menuObject->AddComponent<StartMenu>();
    menu->notificationsManager = notifications;
    BuildStage(scene, *menu);

    menu->title = &ui::CreateText(scene, "Title", parent, "PurloCat",
                                  {{0.5f, 1.0f}, {0.0f, -90.0f}, {1200.0f, 200.0f}}, 140.0f)
                       ->GetGameObject();
    BuildModeButtons(scene, parent, *menu);

    engine::Button* settingsButton =
        ui::CreateButton(scene, "SettingsButton", parent, "Settings",
                         {{1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 110.0f}});
    settingsButton->onClick.AddBoundListener(menu, &StartMenu::OpenSettings);
    menu->settingsButton = &settingsButton->GetGameObject();
    engine::Button* privacy = ui::CreateButton(scene, "PrivacyButton", parent, "Privacy",
                                               {{0.0f, 0.0f}, {40.0f, 40.0f}, {260.0f, 90.0f}});
    privacy->onClick.AddBoundListener(menu, &StartMenu::OpenPrivacyPolicy);
    engine::Button* terms = ui::CreateButton(scene, "TermsButton", parent, "Terms",
                                             {{0.0f, 0.0f}, {330.0f, 40.0f}, {260.0f, 90.0f}});
    terms->onClick.AddBoundListener(menu, &StartMenu::OpenTerms);

    BuildMoreGames(scene, *parent);
    // The menu doubles as the host of the dialog's requests: its object stays active while the
    // dialog is hidden.
    Settings* settings = BuildSettingsDialog(scene, *parent, *menu, notifications);
    menu->settingsModal = settings;
    BuildPolicyDialogs(scene, *parent, *menu);
}
}  // namespace

void BuildStartMenuScene(engine::Scene& scene) {
    // No farm outside a level: agents must not path over the last level's.
    engine::NavMesh::SetCurrent(nullptr);
    NotificationsManager* notifications = BuildPersistentServices(scene);
    BuildMenu(scene, notifications);
}

}  // namespace content
