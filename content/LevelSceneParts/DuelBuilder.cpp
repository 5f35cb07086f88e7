/*
 * Builds the two places where a duel shows its scores: a panel on the HUD and a finish popup
 * cloned from the scene's three-button popup. Both start hidden, and their handles go out through
 * LevelSceneRefs, from which the duel controller's fields are later assigned. The three-button
 * popup must therefore be in refs before this runs, and the controllers must be built after it.
 */
#include "content/LevelSceneParts/DuelBuilder.h"

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/MilkReward.h"
#include "game/ui/ThreeButtonsPopUp.h"

namespace content {

namespace {
using ui::Placement;

const glm::vec2 CENTRE{0.5f};
// Shared by the panel and the popup, so each cat keeps one colour in both.
const glm::vec4 MY_COLOUR{1.0f, 0.8f, 0.45f, 1.0f};
const glm::vec4 RIVAL_COLOUR{0.78f, 0.82f, 0.92f, 1.0f};

// One side of the panel: who it is, a bottle and the count.
MilkReward* BuildScore(engine::Scene& scene, engine::Transform& panel, const char* name,
                       const char* who, float x, const glm::vec4& colour) {
    // Centred at -180 and 180, the 300-wide sides span -330 to -30 and 30 to 330, which leaves a
    // gap of 60 inside the 700-wide panel.
    engine::GameObject* side =
        ui::CreatePanel(scene, name, &panel, {CENTRE, {x, 0.0f}, {300.0f, 110.0f}});
    engine::Text* label = ui::CreateText(scene, "Who", &side->GetTransform(), who,
                                         {{0.0f, 0.5f}, {0.0f, 0.0f}, {120.0f, 60.0f}}, 40.0f);
    label->SetColor(colour);
    ui::CreateImage(scene, "Bottle", &side->GetTransform(), "bottle",
                    {CENTRE, {10.0f, 0.0f}, {70.0f, 70.0f}});
    engine::Text* count = ui::CreateText(scene, "Count", &side->GetTransform(), "0",
                                         {{1.0f, 0.5f}, {0.0f, 0.0f}, {110.0f, 80.0f}}, 56.0f);
    count->SetColor(colour);
    auto* reward = side->AddComponent<MilkReward>();
    // The reward is given the count's text only; the name and the bottle stay as built.
    reward->text = count;
    return reward;
}

// The number takes the plain name and its caption the name plus "Label", as in "MyCatScore" and
// "MyCatScoreLabel", so a lookup by name tells them apart.
engine::Text* BuildModalScore(engine::Scene& scene, engine::Transform& window, const char* name,
                              const char* who, float x, const glm::vec4& colour) {
    ui::CreateText(scene, std::string(name) + "Label", &window, who,
                   {CENTRE, {x, 90.0f}, {300.0f, 60.0f}}, 40.0f)
        ->SetColor(colour);
    engine::Text* score =
        ui::CreateText(scene, name, &window, "0", {CENTRE, {x, 20.0f}, {300.0f, 90.0f}}, 72.0f);
    score->SetColor(colour);
    return score;
}
}  // namespace

void BuildDuelHud(engine::Scene& scene, engine::Transform& hud, engine::Transform& modalsCanvas,
                  LevelSceneRefs& refs) {
    engine::GameObject* panel =
        ui::CreatePanel(scene, "DuelScore", &hud, {{0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 120.0f}});
    auto* backing = panel->AddComponent<engine::Image>();
    backing->SetColor({0.1f, 0.15f, 0.25f, 0.55f});
    refs.myScoreMilkReward =
        BuildScore(scene, panel->GetTransform(), "MyScore", "You", -180.0f, MY_COLOUR);
    refs.enemyScoreMilkReward =
        BuildScore(scene, panel->GetTransform(), "EnemyScore", "Rival", 180.0f, RIVAL_COLOUR);
    panel->SetActive(false);
    refs.duelScore = panel;

    // The scene's three-button popup, with the two counts in its window.
    const ThreeButtonsPopUp* three = refs.threeButtonsPopUp.Get();
    // Without a popup to copy, the score panel is still in place, but the popup's three handles
    // are left untouched.
    if (!three) return;
    // Working on a clone leaves the original popup with its message and without the scores.
    engine::GameObject* popUp = engine::Instantiate(three->GetGameObject(), &modalsCanvas);
    popUp->SetName("DuelFinishPopUp");
    popUp->SetActive(false);
    engine::Transform& window = ui::WindowOf(*popUp);
    if (engine::Transform* message = window.Find("Message"))
        message->GetGameObject().SetActive(false);
    refs.myCatModalScoreText =
        BuildModalScore(scene, window, "MyCatScore", "You", -200.0f, MY_COLOUR);
    refs.enemyCatModalScoreText =
        BuildModalScore(scene, window, "EnemyCatScore", "Rival", 200.0f, RIVAL_COLOUR);
    // The component is fetched from the clone, so the duel opens this copy and not the shared
    // popup.
    refs.duelFinishPopUp = popUp->GetComponent<ThreeButtonsPopUp>();
}

}  // namespace content
