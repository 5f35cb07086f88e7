/*
 * Builds the level's canvas, fills it with counters, buttons, hidden templates and dialogs, and
 * records in LevelSceneRefs what later code needs to reach. BuildLevelHud creates the canvas
 * first, then the counters, buttons and templates, and last the modals canvas with the dialogs and
 * the duel HUD. The refs are shared by these steps: the popups copy the gradients from them, so
 * those are set before any dialog is built. HUD clicks go to the LevelButtons relay, so no mode
 * controller is named here.
 */
#include "content/LevelSceneParts/HudBuilder.h"

#include "content/LevelSceneParts/DuelBuilder.h"
#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/ModalsBuilder.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FlyingRewardAnimation.h"
#include "game/hud/MilkReward.h"
#include "game/level/LevelButtons.h"
#include "game/ui/FloatingHeart.h"

namespace content {

namespace {
using ui::Placement;

// Anchors are fractions of the parent: x runs from 0 at the left to 1 at the right, y from 0 at
// the bottom to 1 at the top. So an offset from a top anchor needs a negative y to move down into
// the screen.
const glm::vec2 TOP_LEFT{0.0f, 1.0f};
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 TOP_RIGHT{1.0f, 1.0f};
const glm::vec2 BOTTOM_LEFT{0.0f, 0.0f};
const glm::vec2 BOTTOM_RIGHT{1.0f, 0.0f};
const glm::vec2 RIGHT{1.0f, 0.5f};

// The object must not be null: it is dereferenced to reach its transform.
engine::Transform* Of(engine::GameObject* object) {
    return &object->GetTransform();
}

// A booster button with its count label; the timer label, when named, shows
// the booster's countdown and stays off until a booster runs.
engine::Button* BuildBooster(engine::Scene& scene, engine::Transform* hud, const std::string& kind,
                             const std::string& sprite, float x, engine::Ref<engine::Text>& count,
                             engine::Ref<engine::Text>* timer) {
    // The kind is the stem of the object names: "Pepper" gives "PepperButton", "PeppersText" and
    // "PepperTimerText". The caption is empty because the sprite identifies the booster.
    engine::Button* button = ui::CreateButton(scene, kind + "Button", hud, "",
                                              {BOTTOM_LEFT, {x, 30.0f}, {150.0f, 150.0f}});
    if (auto* image = button->GetGameObject().GetComponent<engine::Image>())
        image->SetSprite(sprite);
    engine::Transform* at = Of(&button->GetGameObject());
    count = ui::CreateText(scene, kind + "sText", at, "0",
                           {TOP_RIGHT, {10.0f, 10.0f}, {70.0f, 50.0f}}, 34.0f);
    // A null timer means a booster without a countdown, as for the ham: no timer label is made.
    if (!timer) return button;
    engine::Text* countdown = ui::CreateText(scene, kind + "TimerText", at, "00",
                                             {TOP, {0.0f, 60.0f}, {120.0f, 50.0f}}, 34.0f);
    // Only the Text component is disabled, its object stays active, so showing the countdown means
    // enabling the component again.
    countdown->SetEnabled(false);
    *timer = countdown;
    return button;
}

// Three rows go down the left side. Measured from their tops at 30, 150 and 250 with heights 110,
// 90 and 80, they leave 10 units between neighbours, so a taller row means moving those below it.
void BuildCounters(engine::Scene& scene, engine::Transform* hud, LevelSceneRefs& refs) {
    engine::GameObject* milk =
        ui::CreatePanel(scene, "MilkReward", hud, {TOP_LEFT, {30.0f, -30.0f}, {320.0f, 110.0f}});
    engine::Image* bottle = ui::CreateImage(scene, "BottleTarget", Of(milk), "bottle",
                                            {{0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}});
    engine::Text* bottles = ui::CreateText(scene, "MilkRewardText", Of(milk), "0",
                                           {{1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 90.0f}}, 60.0f);
    auto* reward = milk->AddComponent<MilkReward>();
    // The component gets its label here, and the refs keep the component rather than the text, so
    // the bottle count is changed through MilkReward.
    reward->text = bottles;
    refs.milkReward = reward;
    refs.bottleTarget = &bottle->GetTransform();

    engine::GameObject* animals =
        ui::CreatePanel(scene, "Milkables", hud, {TOP_LEFT, {30.0f, -150.0f}, {320.0f, 90.0f}});
    ui::CreateImage(scene, "MilkablesIcon", Of(animals), "cowHead",
                    {{0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}});
    refs.milkablesText = ui::CreateText(scene, "MilkablesText", Of(animals), "0",
                                        {{1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f}}, 52.0f);

    engine::GameObject* lives =
        ui::CreatePanel(scene, "Lives", hud, {TOP_LEFT, {30.0f, -250.0f}, {320.0f, 80.0f}});
    ui::CreateImage(scene, "LivesIcon", Of(lives), "heart",
                    {{0.0f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}});
    refs.livesText = ui::CreateText(scene, "LivesText", Of(lives), "5",
                                    {{1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 70.0f}}, 48.0f);
    // The row's object is kept beside its number so that hiding it takes the icon away too.
    refs.livesObject = lives;

    // The journey controller names the level here.
    engine::Text* title =
        ui::CreateText(scene, "LevelText", hud, "", {TOP, {0.0f, -130.0f}, {500.0f, 80.0f}}, 52.0f);
    // The title starts both empty and inactive, so whoever names the level has to set the text and
    // activate the object.
    title->GetGameObject().SetActive(false);
    refs.levelTitle = title;

    engine::Text* timer =
        ui::CreateText(scene, "Timer", hud, "00:00", {TOP, {0.0f, -30.0f}, {300.0f, 90.0f}}, 64.0f);
    // A mode that has a clock shows it.
    timer->GetGameObject().SetActive(false);
    // Unlike the booster countdowns, this label is hidden through its game object, so enabling the
    // Text component alone would not show it.
    refs.timer = timer;
}

void BuildButtons(engine::Scene& scene, engine::Transform* hud, LevelButtons& relay,
                  LevelSceneRefs& refs) {
    engine::Button* pause = ui::CreateButton(scene, "PauseButton", hud, "II",
                                             {TOP_RIGHT, {-30.0f, -30.0f}, {120.0f, 120.0f}});
    pause->onClick.AddBoundListener(&relay, &LevelButtons::Pause);

    // The pause button covers 30 to 150 units from the right edge, so starting at 170 leaves a gap
    // of 20.
    engine::Button* market = ui::CreateButton(scene, "MarketButton", hud, "Market",
                                              {TOP_RIGHT, {-170.0f, -30.0f}, {220.0f, 120.0f}});
    market->onClick.AddBoundListener(&relay, &LevelButtons::OpenMarket);

    // Shown by the level camera once the player has panned away.
    engine::Button* recenter = ui::CreateButton(scene, "RecenterButton", hud, "Cat",
                                                {RIGHT, {-30.0f, 0.0f}, {120.0f, 120.0f}});
    recenter->onClick.AddBoundListener(&relay, &LevelButtons::RecenterCamera);
    recenter->GetGameObject().SetActive(false);
    // The object is kept, not the button, because showing and hiding work on the object.
    refs.recenterButton = &recenter->GetGameObject();

    // The boosters start at 30, 200 and 370: a step of 170 for a width of 150 leaves 20 between
    // them.
    BuildBooster(scene, hud, "Ham", "ham", 30.0f, refs.hamsText, nullptr)
        ->onClick.AddBoundListener(&relay, &LevelButtons::SelectHam);
    BuildBooster(scene, hud, "Pepper", "pepper", 200.0f, refs.peppersText, &refs.pepperTimerText)
        ->onClick.AddBoundListener(&relay, &LevelButtons::SelectPepper);
    BuildBooster(scene, hud, "Mushroom", "mushroom", 370.0f, refs.mushroomsText,
                 &refs.mushroomTimerText)
        ->onClick.AddBoundListener(&relay, &LevelButtons::SelectMushroom);
}

// Makes the inactive originals of the flying bottle and the heart. The bottle lies in a full-size
// layer of its own, the heart directly under the canvas.
void BuildTemplates(engine::Scene& scene, engine::Transform* canvas, LevelSceneRefs& refs) {
    engine::GameObject* layer = ui::CreateFullPanel(scene, "Canvas2D", canvas);
    refs.canvas2DObject = layer;

    engine::Image* bottle = ui::CreateImage(scene, "FlyingBottle", Of(layer), "bottle",
                                            {glm::vec2(0.5f), glm::vec2(0.0f), {90.0f, 90.0f}});
    // The bottle crosses the HUD, so it must not take the taps meant for the buttons under it.
    bottle->SetRaycastTarget(false);
    auto* flight = bottle->GetGameObject().AddComponent<FlyingRewardAnimation>();
    flight->unitScale = 100.0f;  // see FlyingRewardAnimation::unitScale
    bottle->GetGameObject().SetActive(false);
    refs.rewardAnimationTemplate = flight;

    engine::Image* heart = ui::CreateImage(scene, "Heart", canvas, "heart",
                                           {glm::vec2(0.5f), glm::vec2(0.0f), {80.0f, 80.0f}});
    heart->SetRaycastTarget(false);
    heart->GetGameObject().AddComponent<FloatingHeart>();
    heart->GetGameObject().SetActive(false);
    refs.heart = &heart->GetGameObject();
}
}  // namespace

void BuildLevelHud(engine::Scene& scene, LevelButtons& relay, LevelSceneRefs& refs) {
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Sizes and offsets in the HUD are units of a 1920 x 1080 screen, with width and height
    // weighing equally in the scale. At 3840 x 2160 one unit covers two pixels.
    canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    refs.canvas = canvas;
    // The cast is unchecked and relies on CreateUIObject giving the object a RectTransform.
    refs.canvasRect = static_cast<engine::RectTransform*>(&root->GetTransform());
    // Must be set before BuildLevelModals, which copies both gradients into the popups; a later
    // assignment would not reach them.
    refs.greenGradient = engine::ColorGradient::Vertical("green", {0.55f, 0.93f, 0.36f, 1.0f},
                                                         {0.16f, 0.62f, 0.18f, 1.0f});
    refs.redGradient = engine::ColorGradient::Vertical("red", {1.0f, 0.45f, 0.38f, 1.0f},
                                                       {0.78f, 0.1f, 0.1f, 1.0f});

    engine::Transform* hud = Of(root);
    BuildCounters(scene, hud, refs);
    BuildButtons(scene, hud, relay, refs);
    BuildTemplates(scene, Of(root), refs);

    // Made after the HUD pieces above, so that it draws over them. BuildMinimap later uses its
    // place among the children to put the map under the dialogs.
    engine::GameObject* modals = ui::CreateFullPanel(scene, "ModalsCanvas", Of(root));
    refs.modalsCanvas = modals;
    BuildLevelModals(scene, modals->GetTransform(), relay, refs);
    // Comes after the level's dialogs, so the popup references are already filled when the duel
    // parts are built.
    BuildDuelHud(scene, *hud, modals->GetTransform(), refs);
}

}  // namespace content
