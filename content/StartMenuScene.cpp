#include "content/StartMenuScene.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "content/StartMenuParts/SettingsDialogBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/Settings.h"
#include "game/menus/StartMenuScene.h"
#include "game/ui/AudioManager.h"

namespace content {

namespace {
void BuildMenu(engine::Scene& scene, NotificationsManager* notifications) {
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* menu = root->AddComponent<StartMenuScene>();

    engine::Transform* parent = &root->GetTransform();
    ui::CreateImage(scene, "Background", parent, "startMenuBackground",
                    {glm::vec2(0.5f), glm::vec2(0.0f), {1920.0f, 1080.0f}});
    ui::CreateText(scene, "Title", parent, "PurloCat",
                   {{0.5f, 1.0f}, {0.0f, -120.0f}, {1200.0f, 200.0f}}, 140.0f);
    engine::Button* journey =
        ui::CreateButton(scene, "JourneyButton", parent, "Journey",
                         {glm::vec2(0.5f), {0.0f, -100.0f}, {460.0f, 140.0f}});
    journey->onClick.AddBoundListener(menu, &StartMenuScene::OnJourneyButton);

    Settings* settings = BuildSettingsDialog(scene, *parent, *menu, notifications);
    engine::Button* settingsButton =
        ui::CreateButton(scene, "SettingsButton", parent, "Settings",
                         {{1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 110.0f}});
    settingsButton->onClick.AddBoundListener(static_cast<Modal*>(settings), &Modal::Open);
}
}  // namespace

void BuildStartMenuScene(engine::Scene& scene) {
    // No farm outside a level: agents must not path over the last level's.
    engine::NavMesh::SetCurrent(nullptr);
    NotificationsManager* notifications = BuildPersistentServices(scene);
    BuildMenu(scene, notifications);
}

}  // namespace content
