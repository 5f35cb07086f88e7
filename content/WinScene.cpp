#include "content/WinScene.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/menus/WinScene.h"
#include "game/services/FacebookShare.h"

namespace content {

void BuildWinScene(engine::Scene& scene) {
    engine::NavMesh::SetCurrent(nullptr);
    BuildPersistentServices(scene);
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* screen = root->AddComponent<WinScene>();
    engine::Transform* parent = &root->GetTransform();

    ui::CreateImage(scene, "Background", parent, "startMenuBackground",
                    {glm::vec2(0.5f), glm::vec2(0.0f), {1920.0f, 1080.0f}});
    screen->title = ui::CreateText(scene, "Title", parent, "",
                                   {{0.5f, 1.0f}, {0.0f, -160.0f}, {1200.0f, 160.0f}}, 110.0f);
    screen->stars = ui::CreateText(scene, "Stars", parent, "",
                                   {glm::vec2(0.5f), {0.0f, 120.0f}, {800.0f, 160.0f}}, 140.0f);
    screen->time = ui::CreateText(scene, "Time", parent, "",
                                  {glm::vec2(0.5f), {0.0f, -20.0f}, {800.0f, 100.0f}}, 64.0f);
    engine::Button* next = ui::CreateButton(scene, "NextLevelButton", parent, "Next level",
                                            {glm::vec2(0.5f), {220.0f, -240.0f}, {380.0f, 130.0f}});
    next->onClick.AddBoundListener(screen, &WinScene::OnNextLevelButton);
    engine::Button* map = ui::CreateButton(scene, "MapButton", parent, "Map",
                                           {glm::vec2(0.5f), {-220.0f, -240.0f}, {380.0f, 130.0f}});
    map->onClick.AddBoundListener(screen, &WinScene::OnMapButton);
    engine::Button* share = ui::CreateButton(scene, "ShareButton", parent, "Share",
                                             {glm::vec2(0.5f), {0.0f, -400.0f}, {300.0f, 110.0f}});
    auto* sharer = share->GetGameObject().AddComponent<FacebookShare>();
    // The won level's link: its definition outlives the level scene.
    sharer->pictureLink = [] {
        const std::shared_ptr<Level>& level = Level::GetSingleton();
        return level ? level->GetJokeUrl() : std::string();
    };
    share->onClick.AddBoundListener(sharer, &FacebookShare::ShareOnFb);
}

}  // namespace content
