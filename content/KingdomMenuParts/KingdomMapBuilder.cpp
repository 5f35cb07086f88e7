/*
 * Builds the 3D side of the kingdom screen: the meadow, a light, a camera on a movable rig and a
 * grid of region groups. Meshes are registered first, because the renderers ask for them by name.
 * The returned struct gives the caller the camera control and the parent of all regions. Regions
 * carry a tag and a collider and start switched off, so the map is empty until they are activated.
 */
#include "content/KingdomMenuParts/KingdomMapBuilder.h"

#include <string>

#include "content/meshes/KingdomMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/online/KingdomCamera.h"
#include "game/online/KingdomMenu.h"
#include "game/online/Region.h"

namespace content {

namespace {

constexpr int COLUMNS = 5;
constexpr float CAMERA_PITCH = 55.0f;
constexpr float CAMERA_HEIGHT = 78.0f;
constexpr float CAMERA_FOV = 50.0f;
// The middle of the map that the camera looks at first.
const glm::vec3 MAP_CENTRE{57.0f, 0.0f, 37.0f};

// Place and turn of one house, relative to the centre of its region.
struct Cottage {
    glm::vec3 position;
    float yaw;
};
// A group's cottages at unit scale, within a 2 x 2 patch.
const Cottage COTTAGES[] = {
    {{-0.5f, 0.0f, -0.35f}, 10.0f}, {{0.5f, 0.0f, -0.25f}, -15.0f}, {{0.0f, 0.0f, 0.5f}, 180.0f}};
constexpr float COTTAGE_SCALE = 0.22f;

// Lays regions out in rows of five, 23 apart in x and 19 in z. Numbers start at 1: region 1 is at
// (12, 0, 8), and region 7 has column 1 and row 1, so it is at (35, 0, 27).
glm::vec3 RegionPosition(int number) {
    const int column = (number - 1) % COLUMNS;
    const int row = (number - 1) / COLUMNS;
    return {12.0f + 23.0f * column, 0.0f, 8.0f + 19.0f * row};
}

// Returns the renderer for callers that need it later; of those here, only the roofs do.
engine::MeshRenderer* AddMesh(engine::GameObject& object, const char* mesh, const glm::vec4& tint) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>(mesh);
    renderer->GetMaterial().SetColor(tint);
    return renderer;
}

void BuildRegion(engine::Scene& scene, engine::Transform& parent, int number) {
    engine::GameObject* group =
        scene.CreateGameObject("Region (" + std::to_string(number) + ")", &parent);
    group->SetTag(KingdomMenu::REGION_TAG);
    group->GetTransform().SetLocalPosition(RegionPosition(number));
    auto* collider = group->AddComponent<engine::BoxCollider>();
    collider->SetCenter({0.0f, 0.35f, 0.0f});
    // Covers the 2 by 2 patch and, centred at 0.35, reaches from the ground to 0.7, so one box
    // stands for the whole group.
    collider->SetSize({2.0f, 0.7f, 2.0f});
    auto* region = group->AddComponent<Region>();

    engine::GameObject* patch = scene.CreateGameObject("Patch", &group->GetTransform());
    patch->GetTransform().SetLocalScale({2.0f, 0.5f, 2.0f});
    // Lifted a little above the meadow, which uses the same mesh at height 0, since surfaces at
    // one height would flicker.
    patch->GetTransform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    AddMesh(*patch, kingdom_mesh::MEADOW, {0.78f, 0.72f, 0.5f, 1.0f});

    int index = 0;
    for (const Cottage& cottage : COTTAGES) {
        engine::GameObject* house =
            scene.CreateGameObject("Cottage" + std::to_string(++index), &group->GetTransform());
        house->GetTransform().SetLocalPosition(cottage.position);
        house->GetTransform().SetLocalEulerAngles({0.0f, cottage.yaw, 0.0f});
        house->GetTransform().SetLocalScale(glm::vec3(COTTAGE_SCALE));
        AddMesh(*house, kingdom_mesh::COTTAGE, glm::vec4(1.0f));
        engine::GameObject* roof = scene.CreateGameObject("Roof", &house->GetTransform());
        // The roof is a child of the house, so it follows its place, turn and scale, but it has a
        // renderer of its own. The region collects these and can recolour roofs without touching
        // walls.
        region->roofsMeshes.emplace_back(AddMesh(*roof, kingdom_mesh::ROOF, glm::vec4(1.0f)));
    }
    group->SetActive(false);
}

}  // namespace

KingdomMap BuildKingdomMap(engine::Scene& scene) {
    RegisterKingdomMeshes();
    KingdomMap map;

    engine::GameObject* meadow = scene.CreateGameObject("Meadow");
    meadow->GetTransform().SetLocalPosition({57.24f, 0.0f, 36.99f});
    meadow->GetTransform().SetLocalScale({180.0f, 1.0f, 140.0f});
    AddMesh(*meadow, kingdom_mesh::MEADOW, glm::vec4(1.0f));

    engine::GameObject* light = scene.CreateGameObject("Light");
    light->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();

    // The rig moves over the ground; the camera on it keeps its pitch.
    engine::GameObject* rig = scene.CreateGameObject("CameraRig");
    // Ground distance from the camera to the point it looks at: 78 / tan(55°) is about 54.6. The
    // rig therefore starts at z = 37 - 54.6 = -17.6, which puts the map's centre in the middle of
    // the view. Change height or pitch and this follows.
    const float back = CAMERA_HEIGHT / std::tan(glm::radians(CAMERA_PITCH));
    rig->GetTransform().SetPosition({MAP_CENTRE.x, 0.0f, MAP_CENTRE.z - back});
    engine::GameObject* view = scene.CreateGameObject("Main Camera", &rig->GetTransform());
    view->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    view->GetTransform().SetLocalPosition({0.0f, CAMERA_HEIGHT, 0.0f});
    view->GetTransform().SetLocalEulerAngles({CAMERA_PITCH, 0.0f, 0.0f});
    auto* camera = view->AddComponent<engine::Camera>();
    camera->SetFieldOfView(CAMERA_FOV);
    camera->SetFarClipPlane(500.0f);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1.0f});
    map.camera = rig->AddComponent<KingdomCamera>();
    map.camera->cam = engine::Ref<engine::Camera>(camera);

    map.levelObjects = scene.CreateGameObject("LevelObjects");
    // Counts from 1 up to and including the last number, as RegionPosition expects.
    for (int number = 1; number <= KINGDOM_MAP_REGIONS; ++number)
        BuildRegion(scene, map.levelObjects->GetTransform(), number);
    return map;
}

}  // namespace content
