/*
 * Builds the results screen as a tree of UI objects and hands the parts that change at run time to
 * one WinModal component. Small helpers create stars, time rows, hidden lines and canvases;
 * BuildWinScene calls them in an order that matters, since later siblings lie over earlier ones
 * and one pass over the finished panel decides what takes taps. Three canvases are stacked by
 * sorting order: the screen itself, the chat, and the popups. Texts start empty and the stars,
 * title and hidden lines start inactive, so WinModal has to fill and show them.
 */
#include "content/WinScene.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "content/PersistentServices.h"
#include "content/StartMenuParts/FeedbackFormBuilder.h"
#include "content/StartMenuParts/ReviewPromptBuilder.h"
#include "content/WinChatBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ChatModal.h"
#include "game/level/Level.h"
#include "game/menus/WinModal.h"
#include "game/services/FacebookShare.h"
#include "game/ui/FloatingHeart.h"

namespace content {

namespace {
using ui::Placement;

const glm::vec2 CENTRE{0.5f};
// A star's appearance, at the speed the screen plays it.
constexpr float STAR_APPEAR_SECONDS = 0.5f;
const glm::vec4 PRAISE_COLOUR{1.0f, 0.93f, 0.45f, 1.0f};
const glm::vec4 EMPTY_STAR_COLOUR{0.2f, 0.25f, 0.3f, 0.45f};

// Returns the earned star, still inactive; the dim slot stays active behind it and isn't handed to
// the caller. The animator's single state is also its default, and it runs on unscaled time, so a
// changed game time scale doesn't alter the half second.
engine::GameObject* CreateStar(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, const Placement& placement) {
    // The earned star appears over a dim one, so the stars not won still show.
    ui::CreateImage(scene, name + "Slot", parent, "star", placement)->SetColor(EMPTY_STAR_COLOUR);
    engine::Image* star = ui::CreateImage(scene, name, parent, "star", placement);
    auto* animator = star->GetGameObject().AddComponent<engine::Animator>();
    animator->AddState({WinModal::STAR_APPEAR_STATE, STAR_APPEAR_SECONDS, false});
    animator->SetDefaultState(WinModal::STAR_APPEAR_STATE);
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    star->GetGameObject().SetActive(false);
    return &star->GetGameObject();
}

// A row of small star icons and the time that earns them.
engine::Text* CreateStarTime(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, int stars, float y) {
    constexpr float ICON = 56.0f;
    // Icons are centred 62 units apart: three stars sit at -560, -498 and -436, so the last ends
    // at -408, just left of the label, which starts at -400. A two-star row leaves the third place
    // empty, which keeps the times of both rows aligned.
    for (int i = 0; i < stars; ++i)
        ui::CreateImage(scene, name + "Icon" + std::to_string(i + 1), parent, "star",
                        {CENTRE, {-560.0f + i * (ICON + 6.0f), y}, {ICON, ICON}});
    engine::Text* label =
        ui::CreateText(scene, name, parent, "", {CENTRE, {-250.0f, y}, {300.0f, 80.0f}}, 54.0f);
    label->SetAlignment(engine::Text::Alignment::MiddleLeft);
    return label;
}

engine::Text* CreateHiddenLine(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, const Placement& placement) {
    engine::Text* label = ui::CreateText(scene, name, parent, "", placement, 56.0f);
    label->SetAlignment(engine::Text::Alignment::MiddleLeft);
    label->GetGameObject().SetActive(false);
    return label;
}

// Fills the title, star and time pointers of WinModal. The two star-time rows stay active, while
// the title, the earned stars and the two lines at the right are created inactive.
void BuildReveal(engine::Scene& scene, WinModal& screen, engine::Transform* parent) {
    screen.title = ui::CreateText(scene, "Title", parent, "",
                                  {{0.5f, 1.0f}, {0.0f, -110.0f}, {1700.0f, 170.0f}}, 112.0f);
    screen.title->SetColor(PRAISE_COLOUR);
    screen.title->GetGameObject().SetActive(false);

    screen.star1 =
        CreateStar(scene, "Star1", parent, {CENTRE, {-280.0f, 100.0f}, {240.0f, 240.0f}});
    // The middle star is larger and 40 units higher. It spans -145 to 145 and its neighbours end
    // at -160 and start at 160, so a wider star would soon overlap them.
    screen.star2 = CreateStar(scene, "Star2", parent, {CENTRE, {0.0f, 140.0f}, {290.0f, 290.0f}});
    screen.star3 = CreateStar(scene, "Star3", parent, {CENTRE, {280.0f, 100.0f}, {240.0f, 240.0f}});

    screen.threeStarsTime = CreateStarTime(scene, "ThreeStarsTime", parent, 3, -130.0f);
    screen.twoStarsTime = CreateStarTime(scene, "TwoStarsTime", parent, 2, -230.0f);
    // Shares its height with the three-star row, as the record does with the two-star row. It
    // spans 50 to 610, clear of the labels, which end at -100.
    screen.currentTime = CreateHiddenLine(scene, "CurrentTime", parent,
                                          {CENTRE, {330.0f, -130.0f}, {560.0f, 80.0f}});
    screen.record =
        CreateHiddenLine(scene, "Record", parent, {CENTRE, {330.0f, -230.0f}, {560.0f, 80.0f}});
}

void BuildShareButton(engine::Scene& scene, engine::Transform* parent) {
    engine::Button* share = ui::CreateButton(scene, "ShareButton", parent, "Share",
                                             {{1.0f, 0.0f}, {-60.0f, 60.0f}, {300.0f, 110.0f}});
    auto* sharer = share->GetGameObject().AddComponent<FacebookShare>();
    // The won level's link: its definition outlives the level scene.
    sharer->pictureLink = [] {
        // Looked up when the link is asked for, not while the scene is built; with no level the
        // link is an empty string.
        const std::shared_ptr<Level>& level = Level::GetSingleton();
        return level ? level->GetJokeUrl() : std::string();
    };
    share->onClick.AddBoundListener(sharer, &FacebookShare::ShareOnFb);
}

// The heart hangs on the canvas root, outside the panel whose graphics are switched off for taps
// in one pass, so it has to give up its own raycasts. It stays inactive because it serves only as
// a template.
engine::GameObject* BuildHeartTemplate(engine::Scene& scene, engine::Transform* canvas) {
    engine::Image* heart =
        ui::CreateImage(scene, "Heart", canvas, "heart", {CENTRE, glm::vec2(0.0f), {90.0f, 90.0f}});
    heart->SetRaycastTarget(false);
    heart->GetGameObject().AddComponent<FloatingHeart>();
    heart->GetGameObject().SetActive(false);
    return &heart->GetGameObject();
}

engine::Canvas* CreateCanvas(engine::Scene& scene, const std::string& name,
                             const glm::vec2& reference, int sortingOrder) {
    engine::GameObject* root = engine::CreateUIObject(scene, name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(reference);
    // Halfway between matching width and height, so a screen of another shape is scaled by both.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

}  // namespace

void BuildWinScene(engine::Scene& scene) {
    // This scene makes no navigation mesh, so the current one is cleared instead of leaving
    // whatever an earlier scene set.
    engine::NavMesh::SetCurrent(nullptr);
    BuildPersistentServices(scene);

    engine::Canvas* canvas = CreateCanvas(scene, "Canvas", {1920.0f, 1080.0f}, 0);
    engine::Transform* root = &canvas->GetTransform();
    ui::CreateImage(scene, "Background", root, "startMenuBackground",
                    {CENTRE, glm::vec2(0.0f), {1920.0f, 1080.0f}})
        ->SetPreserveAspect(false);

    engine::GameObject* modal = ui::CreateFullPanel(scene, "WinModal", root);
    auto* screen = modal->AddComponent<WinModal>();
    engine::Transform* panel = &modal->GetTransform();
    // The whole screen is the tap control, under everything else on it.
    engine::GameObject* skip = ui::CreateFullPanel(scene, "SkipButton", panel);
    auto* skipArea = skip->AddComponent<engine::Image>();
    // Fully transparent, yet still a graphic that can receive the taps for the button. The pass
    // below spares it because it sits on a Button.
    skipArea->SetColor(glm::vec4(0.0f));
    skip->AddComponent<engine::Button>()->onClick.AddBoundListener(screen, &WinModal::Skip);
    // Must come after the skip panel, to lie over it, and before the pass below, which only
    // reaches graphics that already exist. That pass asks for inactive objects too, as most of the
    // reveal is hidden by now.
    BuildReveal(scene, *screen, panel);
    BuildShareButton(scene, panel);
    // What the reveal shows lets the taps through to the control beneath.
    for (engine::Graphic* graphic : modal->GetComponentsInChildren<engine::Graphic>(true))
        if (!graphic->GetGameObject().GetComponentInParent<engine::Button>())
            graphic->SetRaycastTarget(false);

    screen->heart = BuildHeartTemplate(scene, root);
    screen->canvas = canvas;
    // The cast is unchecked: it relies on CreateUIObject giving the canvas a RectTransform.
    screen->canvasRectTransform = static_cast<engine::RectTransform*>(root);

    // The chat's bubbles are sized in units of a smaller canvas, so a
    // 400-unit row takes a good part of the screen.
    engine::Canvas* chatCanvas =
        CreateCanvas(scene, "ChatCanvas", WIN_CHAT_REFERENCE_RESOLUTION, 1);
    engine::Canvas* popUps = CreateCanvas(scene, "PopUpsCanvas", {1920.0f, 1080.0f}, 2);
    engine::GameObject* templates =
        ui::CreateFullPanel(scene, "Templates", &popUps->GetTransform());
    // The feedback form comes first because the review prompt's builder takes it as an argument.
    engine::GameObject* feedback = BuildFeedbackFormTemplate(scene, templates->GetTransform());
    engine::GameObject* review =
        BuildReviewPromptTemplate(scene, templates->GetTransform(), *feedback);
    // Switching off the parent hides both templates at once; clones belong under the popup canvas,
    // outside this inactive branch.
    templates->SetActive(false);

    screen->chatModal =
        BuildWinChat(scene, chatCanvas->GetTransform(), popUps->GetTransform(), *review);
}

}  // namespace content
