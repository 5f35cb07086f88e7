/*
 * Assembles the kingdom map scene from its parts and wires them to one KingdomMenu component,
 * which sits on the HUD canvas. The 3D map comes first because the menu takes its region root,
 * then the HUD, then a second canvas for the dialogs and the tour. The tour is built last, since
 * its pages find their targets by path among the objects that already exist. Member rows, the hint
 * and the tour start hidden.
 */
#include "content/KingdomMenuScene.h"

#include <string>

#include "content/KingdomMenuParts/KingdomDialogsBuilder.h"
#include "content/KingdomMenuParts/KingdomMapBuilder.h"
#include "content/KingdomMenuParts/KingdomTourBuilder.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/KingdomMenu.h"
#include "game/online/KingdomTutorial.h"
#include "game/online/PlayerInfo.h"
#include "game/ui/ThrowHearts.h"

namespace content {

namespace {
// Row i sits at -70 - 105 * i from the list's top, so the sixth is at -595 in a list 720 high. A
// seventh at -700 would be 20 units from the lower edge, so more rows need a taller list or a
// smaller step.
constexpr int MEMBER_ROWS = 6;
// Above the HUD's 0, so that dialogs and the tour lie over the title, the member list and the
// buttons.
constexpr int MODALS_SORTING_ORDER = 10;

engine::Canvas* CreateCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::CreateUIObject(scene, name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Both canvases share this reference size and an even weighting of width and height, so
    // positions and sizes mean the same on each.
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// Gives back a hidden row with empty labels. Whoever fills it must also activate it, or the member
// stays unseen.
PlayerInfo* BuildMemberRow(engine::Scene& scene, engine::Transform& list, int index) {
    engine::GameObject* row = ui::CreatePanel(
        scene, "Player" + std::to_string(index), &list,
        {{0.5f, 1.0f}, {0.0f, -70.0f - 105.0f * static_cast<float>(index)}, {460.0f, 96.0f}});
    row->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.75f});
    auto* info = row->AddComponent<PlayerInfo>();
    engine::Transform& at = row->GetTransform();
    // A plain square, so that its tint is the member's colour itself.
    info->houseImage =
        ui::CreateImage(scene, "House", &at, "", {{0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 70.0f}});
    info->playerNameTMP = ui::CreateText(scene, "Name", &at, "",
                                         {{0.0f, 0.5f}, {230.0f, 16.0f}, {280.0f, 50.0f}}, 34.0f);
    info->regionsCountTMP = ui::CreateText(
        scene, "Regions", &at, "", {{0.0f, 0.5f}, {230.0f, -24.0f}, {280.0f, 40.0f}}, 28.0f);
    for (engine::Text* label : {info->playerNameTMP.Get(), info->regionsCountTMP.Get()})
        label->SetColor({0.15f, 0.12f, 0.1f, 1.0f});
    engine::Text* warning = ui::CreateText(scene, "AttackedWarning", &at, "!",
                                           {{1.0f, 0.5f}, {-36.0f, 0.0f}, {50.0f, 80.0f}}, 64.0f);
    warning->SetColor({0.85f, 0.1f, 0.1f, 1.0f});
    // The mark has its own active state, so showing the row does not show the warning with it.
    warning->GetGameObject().SetActive(false);
    info->attackedWarning = &warning->GetGameObject();
    row->SetActive(false);
    return info;
}

// The map's address is bound to the button listeners below, so it must be the component on the
// canvas and not a copy.
void BuildHud(engine::Scene& scene, KingdomMenu& map, engine::Transform& hud) {
    map.titleTmp = ui::CreateText(scene, "Title", &hud, "",
                                  {{0.5f, 1.0f}, {0.0f, -60.0f}, {1100.0f, 100.0f}}, 72.0f);
    map.levelTmp = ui::CreateText(scene, "Level", &hud, "",
                                  {{0.5f, 1.0f}, {0.0f, -140.0f}, {700.0f, 60.0f}}, 44.0f);
    engine::GameObject* list =
        ui::CreatePanel(scene, "Players", &hud, {{1.0f, 0.5f}, {-270.0f, 0.0f}, {500.0f, 720.0f}});
    list->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.25f});
    // Rows are added from top to bottom, so index i in this list is the object "Player" + i.
    for (int i = 0; i < MEMBER_ROWS; ++i)
        map.rightHandSidePlayers.emplace_back(BuildMemberRow(scene, list->GetTransform(), i));

    engine::Text* hand = ui::CreateText(scene, "Hand", &hud, "Tap a region",
                                        {{0.5f, 0.0f}, {-200.0f, 160.0f}, {420.0f, 80.0f}}, 44.0f);
    // The hint lies over the map, so it takes no raycasts: a tap on its text must not be caught by
    // the label.
    hand->SetRaycastTarget(false);
    hand->GetGameObject().SetActive(false);
    map.hand = &hand->GetGameObject();

    ui::CreateButton(scene, "BackButton", &hud, "Back",
                     {{0.0f, 1.0f}, {150.0f, -70.0f}, {220.0f, 100.0f}})
        ->onClick.AddBoundListener(&map, &KingdomMenu::BackButton);
    ui::CreateButton(scene, "InfoButton", &hud, "Info",
                     {{0.0f, 1.0f}, {400.0f, -70.0f}, {220.0f, 100.0f}})
        ->onClick.AddBoundListener(&map, &KingdomMenu::ShowInfo);
}

// Kept across scene loads once made, with its heart template under it.
void BuildHeartsThrower(engine::Scene& scene) {
    engine::GameObject* thrower = scene.CreateGameObject("ThrowHearts");
    auto* hearts = thrower->AddComponent<ThrowHearts>();
    engine::Image* heart = ui::CreateImage(scene, "Heart", &thrower->GetTransform(), "heart",
                                           {glm::vec2(0.5f), glm::vec2(0.0f), {80.0f, 80.0f}});
    // A heart must not catch the taps meant for what lies under it, and the template itself stays
    // inactive so that it is not seen.
    heart->SetRaycastTarget(false);
    heart->GetGameObject().SetActive(false);
    hearts->heart = &heart->GetGameObject();
}
}  // namespace

void BuildKingdomMenuScene(engine::Scene& scene) {
    // The current navmesh is a static setting that does not belong to a scene, so one left by a
    // farm is dropped before anything is built here.
    engine::NavMesh::SetCurrent(nullptr);
    BuildPersistentServices(scene);
    BuildHeartsThrower(scene);
    const KingdomMap world = BuildKingdomMap(scene);

    engine::Canvas* hud = CreateCanvas(scene, "Canvas", 0);
    auto* map = hud->GetGameObject().AddComponent<KingdomMenu>();
    map->levelObjects = world.levelObjects;
    BuildHud(scene, *map, hud->GetTransform());

    engine::Canvas* modals = CreateCanvas(scene, "ModalsCanvas", MODALS_SORTING_ORDER);
    map->modalsCanvas = modals;
    BuildKingdomDialogs(scene, modals->GetTransform(), *map);
    map->kingdomTutorial = BuildKingdomTour(scene, modals->GetTransform(), LoadKingdomTourPages());
}

}  // namespace content
