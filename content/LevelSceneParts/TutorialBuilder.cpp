/*
 * Assembles the tutorial overlay: a shaded full-screen panel whose LevelTutorial component is
 * handed its templates, countdown slider, page label, camera and lists of pages. The modals canvas
 * and the camera controller are read from the refs, and the pages' targets are looked up by path
 * in the scene, so all of these have to exist before BuildLevelTutorial runs. The finished overlay
 * goes back into the refs inactive. BuildFrame and BuildBubble depend on nothing but their
 * arguments, so other tours can use them as well.
 */
#include "content/LevelSceneParts/TutorialBuilder.h"

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/CameraController.h"
#include "game/hud/LevelTutorial.h"

namespace content {

namespace {
const glm::vec4 FRAME_COLOUR{1.0f, 0.86f, 0.2f, 1.0f};
constexpr float FRAME_EDGE = 8.0f;
const glm::vec2 BUBBLE_SIZE{520.0f, 170.0f};

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// CreateUIObject makes.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

}  // namespace

// A hollow frame: four edges that stretch with the frame's size.
engine::GameObject* BuildFrame(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject* frame =
        ui::CreatePanel(scene, "HighlightFrame", &parent, {glm::vec2(0.5f), {}, {100.0f, 100.0f}});
    struct Edge {
        const char* name;
        glm::vec2 min, max, size;
    };
    // Where the two anchors differ the edge spans that whole side, and the size adds nothing to
    // it; where they coincide the size is the thickness. On a 100 x 100 frame, "Top" comes out 100
    // wide and 8 high, and resizing the frame stretches it without making it thicker. The centred
    // pivot puts each edge astride the border, 4 units out and 4 in.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, FRAME_EDGE}},
                          {"Bottom", {0, 0}, {1, 0}, {0, FRAME_EDGE}},
                          {"Left", {0, 0}, {0, 1}, {FRAME_EDGE, 0}},
                          {"Right", {1, 0}, {1, 1}, {FRAME_EDGE, 0}}};
    for (const Edge& edge : edges) {
        engine::GameObject* line = engine::CreateUIObject(scene, edge.name, &frame->GetTransform());
        engine::RectTransform& rect = Rect(*line);
        rect.SetAnchorMin(edge.min);
        rect.SetAnchorMax(edge.max);
        rect.SetPivot(glm::vec2(0.5f));
        rect.SetSizeDelta(edge.size);
        rect.SetAnchoredPosition(glm::vec2(0.0f));
        auto* image = line->AddComponent<engine::Image>();
        image->SetColor(FRAME_COLOUR);
        image->SetRaycastTarget(false);
    }
    frame->SetActive(false);
    return frame;
}

// A text bubble hanging from its corner `pivot` (top-left, or bottom-right
// for the mirrored one).
engine::GameObject* BuildBubble(engine::Scene& scene, engine::Transform& parent,
                                const std::string& name, const glm::vec2& pivot) {
    engine::GameObject* bubble =
        ui::CreatePanel(scene, name, &parent, {glm::vec2(0.5f), {}, BUBBLE_SIZE});
    // CreatePanel has set the pivot to the centre anchor, so it is replaced afterwards, while the
    // anchors stay at the parent's centre. With {0, 1} the bubble extends right and down from its
    // position, with {1, 0} left and up.
    Rect(*bubble).SetPivot(pivot);
    auto* back = bubble->AddComponent<engine::Image>();
    back->SetSprite("popupBackground");
    back->SetType(engine::Image::Type::RoundedRect);
    back->SetRaycastTarget(false);
    // Taking 40 off both dimensions leaves a 20 unit margin all round, a text area of 480 x 130.
    engine::Text* text = ui::CreateText(scene, "Text", &bubble->GetTransform(), "",
                                        {glm::vec2(0.5f), {}, BUBBLE_SIZE - 40.0f}, 36.0f);
    text->SetColor({0.15f, 0.12f, 0.1f, 1.0f});
    bubble->SetActive(false);
    return bubble;
}

void BuildLevelTutorial(engine::Scene& scene, const std::vector<TutorialPage>& pages,
                        LevelSceneRefs& refs) {
    // Without a modals canvas nothing is built and refs.levelTutorial stays as it was.
    engine::GameObject* holder = refs.modalsCanvas.Get();
    if (!holder) return;
    engine::GameObject* overlay =
        ui::CreateFullPanel(scene, "LevelTutorial", &holder->GetTransform());
    auto* shade = overlay->AddComponent<engine::Image>();
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.35f});  // also keeps clicks off the HUD
    auto* tutorial = overlay->AddComponent<LevelTutorial>();

    engine::Transform& at = overlay->GetTransform();
    tutorial->highlightPrefab = BuildFrame(scene, at);
    tutorial->infoPrefab = BuildBubble(scene, at, "InfoBubble", {0.0f, 1.0f});
    tutorial->infoPrefabMirrored = BuildBubble(scene, at, "InfoBubbleMirrored", {1.0f, 0.0f});

    engine::GameObject* countdown =
        ui::CreatePanel(scene, "Slider", &at, {{0.5f, 0.0f}, {0.0f, 60.0f}, {600.0f, 36.0f}});
    // The slider's track is drawn over its rect's graphic.
    countdown->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    // The slider is for display only: it starts full, at 100 of 100, and takes no input.
    auto* slider = countdown->AddComponent<engine::Slider>();
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(100.0f);
    slider->SetValue(100.0f);
    slider->SetInteractable(false);
    tutorial->slider = slider;
    tutorial->page = ui::CreateText(scene, "Page", &at, "",
                                    {{0.5f, 0.0f}, {0.0f, 110.0f}, {300.0f, 70.0f}}, 48.0f);
    if (const CameraController* camera = refs.cameraController.Get())
        tutorial->cam3d = camera->GetGameObject().GetComponent<engine::Camera>();

    // The three lists run in parallel, index i describing the same page in each, so a page is
    // added to all of them or to none. If the second of three pages has no target, the third one
    // ends up at index 1.
    for (const TutorialPage& page : pages) {
        engine::GameObject* target = scene.FindByPath(page.target);
        if (!target) {
            engine::Log::Error("tutorial: no object at '" + page.target +
                               "'; its page is left out");
            continue;
        }
        tutorial->highlightedObjects.emplace_back(target);
        tutorial->infos.push_back(page.text);
        tutorial->highlightSizes.push_back(page.size);
    }
    overlay->SetActive(false);
    refs.levelTutorial = overlay;
}

}  // namespace content
