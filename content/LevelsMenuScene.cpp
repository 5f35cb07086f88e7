#include "content/LevelsMenuScene.h"

#include <algorithm>
#include <string>

#include "content/GameScenes.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelButton.h"
#include "game/menus/LevelsMenuScene.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/LivesTimer.h"
#include "game/state/Utils.h"

namespace content {

void BuildLevelsMenuScene(engine::Scene& scene) {
    engine::NavMesh::SetCurrent(nullptr);
    BuildPersistentServices(scene);
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* menu = root->AddComponent<LevelsMenuScene>();
    engine::Transform* parent = &root->GetTransform();

    ui::CreateImage(scene, "Background", parent, "startMenuBackground",
                    {glm::vec2(0.5f), glm::vec2(0.0f), {1920.0f, 1080.0f}});
    ui::CreateText(scene, "Title", parent, "Journey",
                   {{0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 110.0f}}, 80.0f);

    ui::CreateImage(scene, "LivesIcon", parent, "heart",
                    {{0.0f, 1.0f}, {90.0f, -70.0f}, {80.0f, 80.0f}});
    engine::Text* lives = ui::CreateText(scene, "LivesText", parent, "",
                                         {{0.0f, 1.0f}, {170.0f, -70.0f}, {220.0f, 80.0f}}, 48.0f);
    engine::Text* timer = ui::CreateText(scene, "LivesTimerText", parent, "",
                                         {{0.0f, 1.0f}, {400.0f, -70.0f}, {240.0f, 80.0f}}, 40.0f);
    auto* livesTimer = lives->GetGameObject().AddComponent<LivesTimer>();
    livesTimer->livesText = lives;
    livesTimer->timerText = timer;

    // Ten columns of eight rows; the next level to win is the last one open.
    engine::GameObject* grid = ui::CreatePanel(
        scene, "Levels", parent, {glm::vec2(0.5f), {0.0f, -40.0f}, {1500.0f, 820.0f}});
    const int open = std::min(CustomPlayerPrefs::GetLevelFinished() + 1, LEVEL_COUNT);
    const bool hasLives = CustomPlayerPrefs::GetCachedLives() > 0;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const int column = (level - 1) % 10;
        const int row = (level - 1) / 10;
        const int stars = CustomPlayerPrefs::GetLevelStars(level);
        std::string label = std::to_string(level);
        if (stars > 0) label += "\n" + std::string(static_cast<std::size_t>(stars), '*');
        engine::Button* button = ui::CreateButton(
            scene, Utils::GetLevelSceneName(level), &grid->GetTransform(), label,
            {{0.0f, 1.0f}, {75.0f + 150.0f * column, -50.0f - 102.0f * row}, {130.0f, 90.0f}});
        button->SetInteractable(level <= open && hasLives);
        auto* relay = button->GetGameObject().AddComponent<LevelButton>();
        relay->level = level;
        relay->menu = menu;
        button->onClick.AddBoundListener(relay, &LevelButton::OnClick);
    }

    engine::Button* back = ui::CreateButton(scene, "BackButton", parent, "Back",
                                            {{1.0f, 1.0f}, {-150.0f, -70.0f}, {220.0f, 100.0f}});
    back->onClick.AddBoundListener(menu, &LevelsMenuScene::OnBackButton);
}

}  // namespace content
