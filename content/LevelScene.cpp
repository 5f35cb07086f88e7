/*
 * Assembles the whole scene of a level from a layout. The entry that takes only a level number
 * loads and checks the authored farm, or makes the fallback one, and then hands over to the entry
 * that takes a layout. That one runs the builders in a fixed order and passes a single
 * LevelSceneRefs through them: earlier steps fill in handles and later steps read them. The mode
 * controllers therefore come last, when the camera, cats and HUD they are given exist.
 */
#include "content/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/LevelLayoutCheck.h"
#include "content/LevelSceneParts/CatBuilder.h"
#include "content/LevelSceneParts/FarmBuilder.h"
#include "content/LevelSceneParts/HudBuilder.h"
#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/MinimapBuilder.h"
#include "content/LevelSceneParts/TutorialBuilder.h"
#include "content/PersistentServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/characters/CatEnemy.h"
#include "game/hud/CameraController.h"
#include "game/hud/MilkReward.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/JourneyLevelManager.h"
#include "game/level/Level.h"
#include "game/level/LevelButtons.h"
#include "game/levels/LevelCatalogue.h"
#include "game/online/KingdomLevelManager.h"
#include "game/state/LevelTypeManager.h"
#include "game/ui/ThreeButtonsPopUp.h"

namespace content {

namespace {
constexpr float CAMERA_PITCH = 55.0f;
constexpr float CAMERA_FOV = 50.0f;
constexpr float FALLBACK_HALF_SIDE = 10.0f;

// The switch and the three controllers, disabled: the switch enables the
// one the run's mode names at the scene's start.
void BuildManagers(engine::Scene& scene, LevelSceneRefs& refs) {
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    auto* characters = managers->AddComponent<CharactersManager>();
    characters->positionCircle = refs.positionCircle;
    characters->levelObjectsContainer = refs.levelObjectsContainer;
    refs.charactersManager = characters;
    auto* levelType = managers->AddComponent<LevelTypeManager>();
    // The order of this array matters: the casts and the switch's fields below pick the
    // controllers by index, 0 for journey, 1 for duel and 2 for kingdom. The static_casts are
    // unchecked, so a reordering would still compile and then write through the wrong type.
    LevelManager* controllers[] = {managers->AddComponent<JourneyLevelManager>(),
                                   managers->AddComponent<DuelLevelManager>(),
                                   managers->AddComponent<KingdomLevelManager>()};
    for (LevelManager* controller : controllers) {
        controller->SetEnabled(false);
        controller->SetSceneRefs(refs);
    }
    auto* journey = static_cast<JourneyLevelManager*>(controllers[0]);
    journey->livesText = refs.livesText;
    journey->livesObject = refs.livesObject;
    journey->level = refs.levelTitle;
    journey->levelTutorial = refs.levelTutorial;
    auto* duel = static_cast<DuelLevelManager*>(controllers[1]);
    // The duel shares the journey's lives object rather than having one of its own.
    duel->live1 = refs.livesObject;
    duel->duelScore = refs.duelScore;
    duel->myScoreMilkReward = refs.myScoreMilkReward;
    duel->enemyScoreMilkReward = refs.enemyScoreMilkReward;
    duel->enemyCatTemplate = refs.enemyCatTemplate;
    duel->levelObjects = refs.levelObjectsContainer;
    duel->myCatModalScoreText = refs.myCatModalScoreText;
    duel->enemyCatModalScoreText = refs.enemyCatModalScoreText;
    duel->duelFinishPopUp = refs.duelFinishPopUp;
    static_cast<KingdomLevelManager*>(controllers[2])->pauseMenuKingdom = refs.kingdomPauseMenu;
    levelType->journeyLevelManager = controllers[0];
    levelType->duelLevelManager = controllers[1];
    levelType->kingdomLevelManager = controllers[2];
}

// The level camera looks down at a fixed pitch from the height at which its
// line of sight meets the ground the controller's 13 units ahead: where it
// keeps the cat. It starts behind the cat's start spot, over the fence's
// middle, within the depth the controller keeps it in.
float CameraDepthAtStart(const LevelLayout& layout, float fieldOfView) {
    const std::vector<glm::vec3> corners = layout.GetFencesPoints();
    // A level without a catalogue entry uses the fence's own position in place of the cat's.
    float catZ = layout.fence.position.z;
    if (const LevelEntry* entry = LevelCatalogue::Find(layout.level)) catZ = entry->catPosition.z;
    float z = catZ + CameraController::catCamDistance.z;
    if (corners.empty()) return z;
    // Starting both extremes from the first corner, not from 0, keeps them right for a farm that
    // lies wholly on one side of the origin.
    float minZ = corners.front().z, maxZ = corners.front().z;
    for (const glm::vec3& corner : corners) {
        minZ = std::min(minZ, corner.z);
        maxZ = std::max(maxZ, corner.z);
    }
    // The near margin is interpolated linearly over the zoom range: a field of view at
    // ZoomBounds[0] gives the first margin, one at ZoomBounds[1] the second, and one halfway their
    // mean. Nothing clamps it, so a field of view outside the bounds extrapolates.
    const float down =
        CameraController::ZoomDownMarginsBounds[0] +
        (CameraController::ZoomDownMarginsBounds[1] - CameraController::ZoomDownMarginsBounds[0]) *
            (fieldOfView - CameraController::ZoomBounds[0]) /
            (CameraController::ZoomBounds[1] - CameraController::ZoomBounds[0]);
    // The far limit is applied first and the near limit last, so on a farm too shallow to satisfy
    // both, the near limit wins.
    z = std::min(z, maxZ - CameraController::ZoomUpMargin);
    return std::max(z, minZ - down);
}

void BuildCamera(engine::Scene& scene, const LevelLayout& layout, LevelSceneRefs& refs) {
    const std::vector<glm::vec3> corners = layout.GetFencesPoints();
    glm::vec3 centre = layout.fence.position;
    if (!corners.empty()) {
        float minX = corners.front().x, maxX = corners.front().x;
        for (const glm::vec3& corner : corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
        }
        // The middle of the extremes, not the mean of the corners: extra corners along one side do
        // not pull the camera towards it. Corners from -10 to 30 give 10.
        centre.x = 0.5f * (minX + maxX);
    }
    const float z = CameraDepthAtStart(layout, CAMERA_FOV);
    const float ahead = -CameraController::catCamDistance.z;
    // The ground is sampled where the line of sight lands, not under the camera, so a hill at the
    // cat's end raises the view with it.
    const float ground = layout.terrain.GetTerrainHeight(centre.x, z + ahead);
    // With 13 units ahead and a pitch of 55 degrees this is 13 * tan(55°), about 18.6 units above
    // that ground.
    const float height = ahead * std::tan(glm::radians(CAMERA_PITCH));

    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform().SetEulerAngles({CAMERA_PITCH, 0.0f, 0.0f});
    object->GetTransform().SetPosition({centre.x, ground + height, z});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(CAMERA_FOV);
    camera->SetFarClipPlane(500.0f);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1.0f});
    refs.cameraController = object->AddComponent<CameraController>();
    refs.panZoom = refs.cameraController.Get();

    engine::GameObject* light = scene.CreateGameObject("Light");
    light->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();
}

// The catalogue's height is dropped on purpose: layout positions lie at y = 0, and the playability
// check adds the terrain height itself.
glm::vec3 StartSpot(int level) {
    glm::vec3 start = Level::DEFAULT_CAT_POSITION;
    if (const LevelEntry* entry = LevelCatalogue::Find(level))
        start = {entry->catPosition.x, 0.0f, entry->catPosition.z};
    start.y = 0.0f;
    return start;
}

// A farm that loads but cannot be played is refused like one that does not
// load: the fallback farm takes its place and the log says why.
void BuildPlayableLevel(engine::Scene& scene, int level) {
    std::string error;
    // Both steps write to the same error, so the log below gives the reason of whichever one
    // refused the farm.
    if (std::optional<LevelLayout> layout = LoadLevelLayout(level, &error)) {
        if (std::shared_ptr<engine::NavMesh> mesh =
                CheckLevelPlayable(*layout, StartSpot(level), &error)) {
            // The mesh built by the check is moved on to the scene, so that the farm need not have
            // it built a second time.
            BuildLevelScene(scene, level, *layout, std::move(mesh));
            return;
        }
    }
    engine::Log::Error("level " + std::to_string(level) + ": cannot use its farm layout (" + error +
                       "); playing the fallback farm");
    // The fallback goes straight to the scene without a playability check and without a ready
    // navmesh.
    BuildLevelScene(scene, level, MakeFallbackLayout(level));
}
}  // namespace

void RegisterLevelLayers() {
    // A negative result is only logged and the build goes on; the cat's markers, for one, keep
    // their default layer when the lookup by name fails.
    for (const char* name : {"NavMesh And Raycast Ignore", "MinimapCamera", "LevelMenu"})
        if (engine::LayerMask::AddLayer(name) < 0)
            engine::Log::Error(std::string("no free layer for \"") + name + "\"");
}

LevelLayout MakeFallbackLayout(int level) {
    LevelLayout layout;
    layout.level = level;
    const glm::vec3 start = StartSpot(level);

    const float half = FALLBACK_HALF_SIDE;
    // Half the 60 m size is taken off the start, which puts it in the middle of the ground. A
    // start at 5, -3 gives a corner at -25, -33, and the fence has 20 m of ground beyond it on
    // each side.
    layout.terrain.origin = glm::vec2(start.x, start.z) - glm::vec2(30.0f);
    layout.terrain.size = glm::vec2(60.0f);
    layout.fence.position = start;
    layout.fence.points = {
        {-half, 0.0f, -half}, {-half, 0.0f, half}, {half, 0.0f, half}, {half, 0.0f, -half}};
    // The cows stand 5 to 6 m from the start along +z, well within the fence's 10 m half side and
    // clear of the cat.
    for (const glm::vec3 offset :
         {glm::vec3(-5.0f, 0.0f, 5.0f), glm::vec3(0.0f, 0.0f, 6.0f), glm::vec3(5.0f, 0.0f, 5.0f)}) {
        LevelLayout::Animal cow;
        cow.position = start + offset;
        cow.yaw = 180.0f;
        layout.animals.push_back(cow);
    }
    return layout;
}

void BuildLevelScene(engine::Scene& scene, int level) {
    BuildPlayableLevel(scene, level);
}

void BuildLevelScene(engine::Scene& scene, int level, const LevelLayout& layout,
                     std::shared_ptr<engine::NavMesh> navMesh) {
    // Layers must be registered before any builder runs, because the cats' markers look theirs up
    // by name.
    RegisterLevelLayers();
    BuildPersistentServices(scene);

    engine::GameObject* definition = scene.CreateGameObject("Level");
    definition->SetTag("Level");
    // A missing definition does not stop the build; the rest of the scene is still made.
    if (!LevelCatalogue::CreateLevelDefinition(*definition, level))
        engine::Log::Error("level " + std::to_string(level) + " has no definition");

    // The camera first: the animals and controllers look it up when they wake.
    LevelSceneRefs refs;
    BuildCamera(scene, layout, refs);

    BuildFarm(scene, layout, refs, std::move(navMesh));
    // The cats are parented to levelObjectsContainer as it stands in refs at this point; if it
    // were still empty, they would be created without a parent.
    BuildPlayerCat(scene, layout, refs);
    refs.enemyCatTemplate = BuildRivalCatTemplate(scene, layout, refs);

    engine::GameObject* relayObject = scene.CreateGameObject("LevelButtons");
    auto* relay = relayObject->AddComponent<LevelButtons>();
    BuildLevelHud(scene, *relay, refs);
    BuildLevelTutorial(scene, LoadTutorialPages(level), refs);
    BuildMinimap(scene, refs);
    // The controllers' fields are assigned from refs during this call, so a handle filled in
    // afterwards would not reach those fields.
    BuildManagers(scene, refs);
}

}  // namespace content
