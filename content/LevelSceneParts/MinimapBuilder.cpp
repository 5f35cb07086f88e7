/*
 * Adds a map view to a level whose HUD and level camera already exist: an orthographic camera over
 * the farm, a frame on the canvas, a marker on the cat and a toggle button. The camera and the
 * frame take their rectangle from the same constants, which keeps them aligned. BuildMinimap reads
 * the other objects from the refs; without the canvas or the camera rig it builds nothing, while a
 * missing cat, layer or modals canvas costs only the part that depends on it.
 */
#include "content/LevelSceneParts/MinimapBuilder.h"

#include <memory>

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/MyCat.h"
#include "game/hud/CameraController.h"
#include "game/hud/Minimap.h"
#include "game/hud/MinimapButton.h"
#include "game/level/LevelManager.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
// The corner the minimap takes: left, above the boosters, square on a 16:9
// screen; its half-extent shows a 36 x 36 area, so most farms fit whole.
constexpr float RECT_X = 0.012f;
constexpr float RECT_Y = 0.27f;
constexpr float RECT_WIDTH = 0.16f;
constexpr float RECT_HEIGHT = RECT_WIDTH * 16.0f / 9.0f;
constexpr float VIEW_HALF_EXTENT = 18.0f;
constexpr float HEIGHT = 80.0f;
constexpr float FRAME_EDGE = 6.0f;
const glm::vec4 FRAME_COLOUR{0.98f, 0.6f, 0.18f, 1.0f};
const glm::vec4 MARKER_COLOUR{1.0f, 0.35f, 0.1f, 1.0f};

// An unchecked cast, valid only for objects that have a RectTransform, such as those from
// CreateUIObject.
engine::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

// Pins the rectangle to fractions of its parent. The size is added to the area between the
// anchors, so zero fills it exactly, and with a centred pivot any extra spreads equally to both
// sides.
void Stretch(engine::GameObject& object, const glm::vec2& min, const glm::vec2& max,
             const glm::vec2& size) {
    engine::RectTransform& rect = Rect(object);
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    rect.SetPivot(glm::vec2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(glm::vec2(0.0f));
}

// The frame over the camera's rectangle: four edges. It takes no taps: the
// minimap is a view, and a tap on it reaches the farm behind it as the
// level camera sees it.
Modal* BuildFrame(engine::Scene& scene, engine::Transform& holder) {
    engine::GameObject* frame = engine::CreateUIObject(scene, "MinimapFrame", &holder);
    Stretch(*frame, {RECT_X, RECT_Y}, {RECT_X + RECT_WIDTH, RECT_Y + RECT_HEIGHT}, glm::vec2(0.0f));
    struct Edge {
        const char* name;
        glm::vec2 min, max, size;
    };
    // An edge's anchors span a line with no thickness, so the size supplies it: 6 units, half
    // inside and half outside the border. Lengthwise, the 12 extra units carry the edge 6 past
    // each end, so the corners close.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {2 * FRAME_EDGE, FRAME_EDGE}},
                          {"Bottom", {0, 0}, {1, 0}, {2 * FRAME_EDGE, FRAME_EDGE}},
                          {"Left", {0, 0}, {0, 1}, {FRAME_EDGE, 2 * FRAME_EDGE}},
                          {"Right", {1, 0}, {1, 1}, {FRAME_EDGE, 2 * FRAME_EDGE}}};
    for (const Edge& edge : edges) {
        engine::GameObject* line = engine::CreateUIObject(scene, edge.name, &frame->GetTransform());
        Stretch(*line, edge.min, edge.max, edge.size);
        auto* image = line->AddComponent<engine::Image>();
        image->SetColor(FRAME_COLOUR);
        image->SetRaycastTarget(false);
    }
    ui::AddDialogAnimator(*frame);
    auto* modal = frame->AddComponent<Modal>();
    frame->SetActive(false);
    return modal;
}

// The marker is a child of the cat and so moves with it. The layer must be a valid one; the caller
// skips this when it is negative.
void AddCatMarker(engine::Scene& scene, MyCat& cat, int layer) {
    engine::GameObject* marker = scene.CreateGameObject("MinimapMarker", &cat.GetTransform());
    marker->SetLayer(layer);
    marker->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // Flattens the sphere to a disc, which is how it looks from straight above.
    marker->GetTransform().SetLocalScale({1.6f, 0.2f, 1.6f});
    auto* renderer = marker->AddComponent<engine::MeshRenderer>(engine::MeshLibrary::SPHERE);
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("minimapMarker", MARKER_COLOUR));
    // The level camera does not draw the marker, so a shadow from it would have no visible source
    // there.
    renderer->SetCastShadows(false);
}
}  // namespace

void BuildMinimap(engine::Scene& scene, LevelSceneRefs& refs) {
    const engine::Canvas* canvas = refs.canvas.Get();
    const CameraController* mainRig = refs.cameraController.Get();
    if (!canvas || !mainRig) return;
    const int layer = engine::LayerMask::NameToLayer("MinimapCamera");

    engine::GameObject* object = scene.CreateGameObject("MinimapCamera");
    const glm::vec3 over = mainRig->GetTransform().GetPosition();
    // The level camera stands back from its subject along z. Subtracting that distance puts the
    // map camera above the subject instead of above the level camera.
    object->GetTransform().SetPosition(
        {over.x, HEIGHT, over.z - CameraController::catCamDistance.z});
    object->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(VIEW_HALF_EXTENT);
    // From a height of 80, a far plane at 130 reaches 50 units below zero, so low ground is still
    // drawn.
    camera->SetFarClipPlane(HEIGHT + 50.0f);
    camera->SetRect({RECT_X, RECT_Y, RECT_WIDTH, RECT_HEIGHT});
    camera->SetDepth(1.0f);
    camera->SetBackgroundColor({0.35f, 0.55f, 0.3f, 1.0f});
    auto* minimap = object->AddComponent<Minimap>();
    minimap->miniMapCamera = camera;
    // The controller is looked up at each call, since none may be registered while the scene is
    // being built; without one the list of limits is empty.
    minimap->getFencesLimits = []() -> std::vector<float> {
        LevelManager* level = LevelManager::singleton.Get();
        return level ? level->GetFencesLimits() : std::vector<float>{};
    };
    // The check also guards the shift, which is undefined for a negative count. Layer 8, for
    // example, clears only bit 256 of the level camera's mask and keeps its other layers.
    if (layer >= 0) {
        // The marker layer is the minimap's own: the level camera leaves it out.
        if (engine::Camera* main = mainRig->GetGameObject().GetComponent<engine::Camera>())
            main->SetCullingMask(main->GetCullingMask() & ~(1u << layer));
    } else {
        engine::Log::Error("minimap: no \"MinimapCamera\" layer; the cat has no marker");
    }
    engine::GameObject* objects = refs.levelObjectsContainer.Get();
    if (MyCat* cat = objects ? objects->GetComponentInChildren<MyCat>(true) : nullptr) {
        minimap->player = &cat->GetTransform();
        if (layer >= 0) AddCatMarker(scene, *cat, layer);
    }
    object->SetActive(false);

    engine::Transform& hud = canvas->GetGameObject().GetTransform();
    // The HUD draws in child order, and a modal comes to the front of its
    // parent when shown: the frame gets a holder of its own under the market
    // and the other modals.
    engine::GameObject* holder = engine::CreateUIObject(scene, "MinimapHolder", &hud);
    // The holder fills the canvas, so the frame's fractions inside it are fractions of the screen,
    // as the camera's rectangle is.
    Stretch(*holder, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f));
    Modal* frame = BuildFrame(scene, holder->GetTransform());
    engine::Button* toggle = ui::CreateButton(scene, "MinimapButton", &hud, "Map",
                                              {{0.0f, 1.0f}, {30.0f, -350.0f}, {200.0f, 100.0f}});
    // The button gets both the camera object and the frame's modal, because the map is visible as
    // a whole only when both are on.
    auto* button = toggle->GetGameObject().AddComponent<MinimapButton>();
    button->miniMapCamera = object;
    button->minimapModal = frame;
    toggle->onClick.AddBoundListener(button, &MinimapButton::ToggleMiniMap);
    if (engine::GameObject* modals = refs.modalsCanvas.Get()) {
        // Each insertion pushes the modals canvas back by one. If it was child 9, the holder
        // becomes 9, the toggle 10 and the modals 11, so dialogs cover both. Without a modals
        // canvas the two stay last.
        const int index = modals->GetTransform().GetSiblingIndex();
        holder->GetTransform().SetSiblingIndex(index);
        toggle->GetTransform().SetSiblingIndex(index + 1);
    }
}

}  // namespace content
