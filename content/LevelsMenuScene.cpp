/*
 * Puts the levels map together in code: camera and light, the houses, a hidden cat template, and
 * the canvas with its dialogs. BuildLevelsMenuScene runs the steps, and the LevelsMenu component
 * is what they share: the interface helpers take it by reference, store what they make in its
 * fields and bind buttons to its methods. So the component has to exist before the interface is
 * built. Templates, dialogs and the hint are built complete and then switched off, with a pointer
 * left in LevelsMenu to reach them later.
 */
#include "content/LevelsMenuScene.h"

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/MarketBuilder.h"
#include "content/LevelSceneParts/ModalsBuilder.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "content/LevelsMenuParts/HousesBuilder.h"
#include "content/PersistentServices.h"
#include "content/StartMenuParts/MenuCatBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/characters/Cat.h"
#include "game/hud/Market.h"
#include "game/menus/Hand.h"
#include "game/menus/LevelsMenu.h"
#include "game/menus/PanLevelsMenu.h"
#include "game/menus/Rank.h"
#include "game/state/LivesTimer.h"
#include "game/ui/Modal.h"
#include "game/ui/TwoButtonsPopUp.h"

namespace content {

namespace {
using ui::Placement;
// These come first in a Placement, as the point of the parent that the offset is measured from:
// {0.5, 0.5} is its middle and {0.5, 1} the middle of its upper edge, since y grows upwards.
const glm::vec2 CENTRE{0.5f};
const glm::vec2 TOP{0.5f, 1.0f};
constexpr float CAMERA_HEIGHT = 12.0f;
constexpr float CAMERA_PITCH = 45.0f;

// Shortens the calls below that need a parent transform. The object must not be null, as it is
// dereferenced at once.
engine::Transform* Of(engine::GameObject* object) {
    return &object->GetTransform();
}

// Looks along the road (+x) from above, from behind the first house; the
// map moves it to the current one.
engine::GameObject* BuildCamera(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    // With a pitch of 45 degrees the middle of the view meets the ground as far ahead as the
    // camera is high, so 12 units in front of it. Changing the height or the pitch therefore
    // shifts which house is framed.
    object->GetTransform().SetEulerAngles({CAMERA_PITCH, 90.0f, 0.0f});
    // The road swings about z 25, by 3.5 units to either side, so this z centres the view on its
    // average course and not on one bend.
    object->GetTransform().SetPosition({PanLevelsMenu::MIN_X, CAMERA_HEIGHT, 25.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetFarClipPlane(200.0f);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1.0f});
    // Its levelsMenu field is still unset here, because the LevelsMenu is made after the camera;
    // BuildLevelsMenuScene sets it.
    object->AddComponent<PanLevelsMenu>();

    engine::GameObject* light = scene.CreateGameObject("Light");
    light->GetTransform().SetEulerAngles({50.0f, 60.0f, 0.0f});
    light->AddComponent<engine::Light>();
    return object;
}

// The total of stars and the rank title at the top; the title opens the
// ranks list. The star shower's template waits beside them.
void BuildRankDisplay(engine::Scene& scene, engine::Transform* parent, LevelsMenu& menu) {
    engine::GameObject* rank =
        ui::CreatePanel(scene, "Rank", parent, {TOP, {0.0f, -40.0f}, {900.0f, 150.0f}});
    ui::CreateImage(scene, "StarIcon", Of(rank), "star",
                    {{0.0f, 1.0f}, {60.0f, 0.0f}, {80.0f, 80.0f}});
    menu.totalStarsText = ui::CreateText(scene, "TotalStarsText", Of(rank), "",
                                         {{0.0f, 1.0f}, {150.0f, 0.0f}, {200.0f, 80.0f}}, 56.0f);
    menu.totalStarsText->SetAlignment(engine::Text::Alignment::MiddleLeft);
    engine::Text* title = nullptr;
    // The button's own label doubles as the rank title. CreateButton hands it back through the
    // last argument, which must be filled before the next statement renames the label's object.
    engine::Button* titleButton = ui::CreateButton(
        scene, "RankButton", Of(rank), "", {{0.5f, 0.0f}, {0.0f, 0.0f}, {640.0f, 70.0f}}, &title);
    title->GetGameObject().SetName("RankText");
    menu.rankText = title;
    titleButton->onClick.AddBoundListener(&menu, &LevelsMenu::OpenRanksModal);
    menu.rankGameObject = rank;

    engine::Image* star = ui::CreateImage(scene, "FlyingStar", Of(rank), "star",
                                          {CENTRE, glm::vec2(0.0f), {90.0f, 90.0f}});
    // With raycasts off, a star drawn over the rank button does not swallow taps meant for it.
    star->SetRaycastTarget(false);
    star->GetGameObject().SetActive(false);
    menu.flyingStarPrefab = &star->GetGameObject();
}

// Builds the window and a row template but no rows. LevelsMenu gets the content object and the
// template, the two things needed to fill the list later.
void BuildRanksModal(engine::Scene& scene, engine::Transform& modalsCanvas, LevelsMenu& menu) {
    engine::GameObject* dialog =
        ui::CreateDialog(scene, "RanksModal", modalsCanvas, {900.0f, 900.0f});
    auto* modal = dialog->AddComponent<Modal>();
    engine::Transform& window = ui::WindowOf(*dialog);
    ui::CreateText(scene, "Title", &window, "Ranks", {TOP, {0.0f, -30.0f}, {700.0f, 100.0f}},
                   64.0f);
    engine::GameObject* viewport =
        ui::CreatePanel(scene, "Viewport", &window, {CENTRE, {0.0f, -40.0f}, {760.0f, 680.0f}});
    viewport->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.15f});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    engine::GameObject* content =
        ui::CreatePanel(scene, "Content", Of(viewport), {TOP, {0.0f, 0.0f}, {760.0f, 680.0f}});
    // The group stacks the rows and the fitter stretches the content to their summed height, which
    // leaves something to scroll. Ten rows of 60 with gaps of 6 take 654 units, inside the
    // viewport's 680; an eleventh makes 720 and goes past it.
    auto* rows = content->AddComponent<engine::VerticalLayoutGroup>();
    rows->SetSpacing(6.0f);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // The cast is unchecked. It relies on ui::CreatePanel making UI objects, whose transform is a
    // RectTransform.
    scroll->SetContent(static_cast<engine::RectTransform*>(Of(content)));
    menu.ranksScrollContentTransform = content;

    // The row template, outside the list.
    engine::GameObject* row =
        ui::CreatePanel(scene, "RankRow", &window, {CENTRE, glm::vec2(0.0f), {740.0f, 60.0f}});
    auto* rank = row->AddComponent<Rank>();
    rank->nameText = ui::CreateText(scene, "Name", Of(row), "",
                                    {{0.0f, 0.5f}, {20.0f, 0.0f}, {540.0f, 60.0f}}, 36.0f);
    rank->nameText->SetAlignment(engine::Text::Alignment::MiddleLeft);
    rank->starsText = ui::CreateText(scene, "Stars", Of(row), "",
                                     {{1.0f, 0.5f}, {-20.0f, 0.0f}, {160.0f, 60.0f}}, 36.0f);
    // Switched off so that the blank template is not drawn in the middle of the window.
    row->SetActive(false);
    menu.rankPrefab = rank;

    engine::Button* close = ui::CreateButton(scene, "CloseButton", &window, "X",
                                             {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}});
    // The typed pointer picks the Close that takes no arguments, so the listener call has one
    // definite method to bind.
    void (Modal::*closeModal)() = &Modal::Close;
    close->onClick.AddBoundListener(modal, closeModal);
    dialog->SetActive(false);
    menu.ranksModal = modal;
}

// The popups and the market of the levels scenes, each closing itself.
void BuildDialogs(engine::Scene& scene, engine::Transform& modalsCanvas, LevelsMenu& menu) {
    // A carrier for this call: the shared level builders work on it, and what the map needs is
    // copied into menu at the end. The gradients go in first, so that they are there when
    // BuildPopUps receives it.
    LevelSceneRefs refs;
    refs.greenGradient = engine::ColorGradient::Vertical("green", {0.55f, 0.93f, 0.36f, 1.0f},
                                                         {0.16f, 0.62f, 0.18f, 1.0f});
    refs.redGradient = engine::ColorGradient::Vertical("red", {1.0f, 0.45f, 0.38f, 1.0f},
                                                       {0.78f, 0.1f, 0.1f, 1.0f});
    BuildPopUps(scene, modalsCanvas, refs);
    // Can be read only after BuildPopUps has put the popup into refs. The cast in the next
    // statement makes the object's type agree with the class that the bound Close belongs to.
    TwoButtonsPopUp* two = refs.twoButtonsPopUp.Get();
    // The play dialog's second button: not now.
    two->closeButton->onClick.AddBoundListener(static_cast<OneButtonPopUp*>(two),
                                               &OneButtonPopUp::Close);
    // The window's close button comes back to be bound here, to the Market component that sits on
    // the market object itself.
    engine::Button* closeMarket = BuildMarketWindow(scene, modalsCanvas, refs);
    closeMarket->onClick.AddBoundListener(refs.market->GetComponent<Market>(), &Market::HideModal);
    menu.oneButtonPopUp = refs.oneButtonPopUp;
    menu.twoButtonsPopUp = refs.twoButtonsPopUp;
    menu.greenGradient = refs.greenGradient;
    menu.marketModal = refs.market;
}

// Builds in drawing order: later siblings lie over earlier ones, so the counters and buttons come
// first and the modals' panel last, where an open dialog covers them.
void BuildInterface(engine::Scene& scene, LevelsMenu& menu) {
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The sizes and offsets below are in units of a 1920 by 1080 screen. A match of 0.5 weighs
    // width and height equally when a screen of another shape is scaled to it.
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    engine::Transform* parent = Of(root);

    // The lives row hangs from the top right corner, so its x offsets are negative: the heart, the
    // count, then the timer nearest the edge.
    ui::CreateImage(scene, "LivesIcon", parent, "heart",
                    {{1.0f, 1.0f}, {-330.0f, -50.0f}, {80.0f, 80.0f}});
    engine::Text* lives = ui::CreateText(scene, "LivesText", parent, "",
                                         {{1.0f, 1.0f}, {-230.0f, -50.0f}, {100.0f, 80.0f}}, 48.0f);
    engine::Text* timer = ui::CreateText(scene, "LivesTimerText", parent, "",
                                         {{1.0f, 1.0f}, {-40.0f, -50.0f}, {180.0f, 80.0f}}, 40.0f);
    // Added once both labels exist, because it needs the two; it lives on the count's own object.
    auto* livesTimer = lives->GetGameObject().AddComponent<LivesTimer>();
    livesTimer->livesText = lives;
    livesTimer->timerText = timer;

    BuildRankDisplay(scene, parent, menu);

    engine::Button* back = ui::CreateButton(scene, "BackButton", parent, "Back",
                                            {{0.0f, 1.0f}, {40.0f, -40.0f}, {220.0f, 100.0f}});
    back->onClick.AddBoundListener(&menu, &LevelsMenu::Back);
    engine::Button* play = ui::CreateButton(scene, "PlayButton", parent, "Play",
                                            {{0.5f, 0.0f}, {0.0f, 40.0f}, {360.0f, 120.0f}});
    void (LevelsMenu::*playNext)() = &LevelsMenu::Play;
    play->onClick.AddBoundListener(&menu, playNext);

    engine::GameObject* hand =
        ui::CreatePanel(scene, "Hand", parent, {{0.5f, 0.0f}, {0.0f, 190.0f}, {900.0f, 100.0f}});
    hand->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    hand->AddComponent<Hand>();
    // The label lets taps through to the strip behind it, the object that carries the Hand
    // component.
    ui::CreateText(scene, "Text", Of(hand), "Tap the big house to play!",
                   {CENTRE, glm::vec2(0.0f), {880.0f, 90.0f}}, 50.0f)
        ->SetRaycastTarget(false);
    hand->SetActive(false);
    menu.hand = hand;

    // Despite its name this is a full-size panel inside the canvas made above, so its dialogs
    // share that canvas's scaling.
    engine::GameObject* modals = ui::CreateFullPanel(scene, "ModalsCanvas", parent);
    menu.modalsCanvas = modals;
    BuildDialogs(scene, *Of(modals), menu);
    BuildRanksModal(scene, *Of(modals), menu);
}
}  // namespace

void BuildLevelsMenuScene(engine::Scene& scene) {
    // The current mesh is set through a static call and not held by this scene, so one left by an
    // earlier scene could still be in force. This builder sets up no mesh of its own and clears
    // it.
    engine::NavMesh::SetCurrent(nullptr);
    BuildPersistentServices(scene);
    // The camera first: the map moves it to the current house when it wakes.
    engine::GameObject* cameraObject = BuildCamera(scene);
    engine::GameObject* controller = scene.CreateGameObject("LevelsMenu");
    auto* menu = controller->AddComponent<LevelsMenu>();
    // The link back from the camera can be made only now that both components exist.
    cameraObject->GetComponent<PanLevelsMenu>()->levelsMenu = menu;
    menu->levelsContainer = BuildHouses(scene);

    // Has no parent and is switched off below, as it serves as catPrefab and should not be seen
    // itself.
    Cat* cat = BuildMenuCat(scene, "CatTemplate", nullptr);
    cat->GetGameObject().SetActive(false);
    menu->catPrefab = cat;

    BuildInterface(scene, *menu);
}

}  // namespace content
