#include "content/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/LevelSceneParts/CatBuilder.h"
#include "content/LevelSceneParts/FarmBuilder.h"
#include "content/LevelSceneParts/HudBuilder.h"
#include "content/LevelSceneParts/LevelButtonRelay.h"
#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/JourneyLevelManager.h"
#include "game/level/Level.h"
#include "game/levels/LevelCatalogue.h"
#include "game/online/KingdomLevelManager.h"
#include "game/state/LevelTypeManager.h"

namespace content {

namespace {
constexpr float CAMERA_PITCH = 55.0f;
constexpr float CAMERA_FOV = 50.0f;
constexpr float FALLBACK_HALF_SIDE = 10.0f;

void Wire(LevelManager& manager, const LevelSceneRefs& refs, CharactersManager* characters) {
    manager.charactersManager = characters;
    manager.pauseMenu = refs.pauseMenu;
    manager.twoButtonsPopUp = refs.twoButtonsPopUp;
    manager.threeButtonsPopUp = refs.threeButtonsPopUp;
    manager.oneButtonPopUp = refs.oneButtonPopUp;
    manager.market = refs.market;
    manager.timer = refs.timer;
    manager.milkablesText = refs.milkablesText;
    manager.milkReward = refs.milkReward;
    manager.recenterButton = refs.recenterButton;
    manager.hamsText = refs.hamsText;
    manager.peppersText = refs.peppersText;
    manager.pepperTimerText = refs.pepperTimerText;
    manager.mushroomsText = refs.mushroomsText;
    manager.mushroomTimerText = refs.mushroomTimerText;
    manager.greenGradient = refs.greenGradient;
    manager.redGradient = refs.redGradient;
    manager.initialCatPositionFence = refs.initialCatPositionFence;
    manager.modalsCanvas = refs.modalsCanvas;
    manager.rewardAnimationTemplate = refs.rewardAnimationTemplate;
    manager.bottleTarget = refs.bottleTarget;
    manager.canvas2DObject = refs.canvas2DObject;
    manager.hamTemplate = refs.hamTemplate;
    manager.heart = refs.heart;
    manager.canvas = refs.canvas;
    manager.canvasRect = refs.canvasRect;
}

// The switch and the three controllers, disabled: the switch enables the
// one the run's mode names at the scene's start.
void BuildManagers(engine::Scene& scene, const LevelSceneRefs& refs) {
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    auto* characters = managers->AddComponent<CharactersManager>();
    characters->positionCircle = refs.positionCircle;
    characters->levelObjectsContainer = refs.levelObjectsContainer;
    auto* levelType = managers->AddComponent<LevelTypeManager>();
    LevelManager* controllers[] = {managers->AddComponent<JourneyLevelManager>(),
                                   managers->AddComponent<DuelLevelManager>(),
                                   managers->AddComponent<KingdomLevelManager>()};
    for (LevelManager* controller : controllers) {
        controller->SetEnabled(false);
        Wire(*controller, refs, characters);
    }
    auto* journey = static_cast<JourneyLevelManager*>(controllers[0]);
    journey->livesText = refs.livesText;
    journey->livesObject = refs.livesObject;
    journey->level = refs.levelTitle;
    journey->levelTutorial = refs.levelTutorial;
    levelType->journeyLevelManager = controllers[0];
    levelType->duelLevelManager = controllers[1];
    levelType->kingdomLevelManager = controllers[2];
}

// Looks down at the fence's box from behind (the -z side) so that the whole
// farm is mostly in view.
void BuildCamera(engine::Scene& scene, const LevelLayout& layout) {
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& point : layout.GetFencesPoints()) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    if (low.x > high.x) low = high = layout.fence.position;
    const glm::vec3 centre = (low + high) * 0.5f;
    const float radius = std::max({(high.x - low.x) * 0.5f, (high.z - low.z) * 0.5f, 5.0f});
    const float distance = radius / std::tan(glm::radians(CAMERA_FOV * 0.5f)) * 1.1f;
    const float pitch = glm::radians(CAMERA_PITCH);
    const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch));

    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform().SetPosition(centre - forward * distance);
    object->GetTransform().SetEulerAngles({CAMERA_PITCH, 0.0f, 0.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(CAMERA_FOV);
    camera->SetFarClipPlane(500.0f);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1.0f});

    engine::GameObject* light = scene.CreateGameObject("Light");
    light->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<engine::Light>();
}

LevelLayout LoadLayoutOrFallback(int level) {
    std::string error;
    if (std::optional<LevelLayout> layout = LoadLevelLayout(level, &error)) return *layout;
    engine::Log::Error("level " + std::to_string(level) + ": cannot use its farm layout (" + error +
                       "); playing the fallback farm");
    return MakeFallbackLayout(level);
}
}  // namespace

void RegisterLevelLayers() {
    for (const char* name : {"NavMesh And Raycast Ignore", "MinimapCamera", "LevelMenu"})
        if (engine::LayerMask::AddLayer(name) < 0)
            engine::Log::Error(std::string("no free layer for \"") + name + "\"");
}

LevelLayout MakeFallbackLayout(int level) {
    LevelLayout layout;
    layout.level = level;
    glm::vec3 start = Level::DEFAULT_CAT_POSITION;
    if (const LevelEntry* entry = LevelCatalogue::Find(level))
        start = {entry->catPosition.x, 0.0f, entry->catPosition.z};
    start.y = 0.0f;

    const float half = FALLBACK_HALF_SIDE;
    layout.terrain.origin = glm::vec2(start.x, start.z) - glm::vec2(30.0f);
    layout.terrain.size = glm::vec2(60.0f);
    layout.fence.position = start;
    layout.fence.points = {
        {-half, 0.0f, -half}, {-half, 0.0f, half}, {half, 0.0f, half}, {half, 0.0f, -half}};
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
    BuildLevelScene(scene, level, LoadLayoutOrFallback(level));
}

void BuildLevelScene(engine::Scene& scene, int level, const LevelLayout& layout) {
    RegisterLevelLayers();

    engine::GameObject* definition = scene.CreateGameObject("Level");
    definition->SetTag("Level");
    if (!LevelCatalogue::CreateLevelDefinition(*definition, level))
        engine::Log::Error("level " + std::to_string(level) + " has no definition");

    // The camera first: the animals and controllers look it up when they wake.
    BuildCamera(scene, layout);

    LevelSceneRefs refs;
    BuildFarm(scene, layout, refs);
    BuildPlayerCat(scene, layout, refs);

    engine::GameObject* relayObject = scene.CreateGameObject("LevelButtons");
    auto* relay = relayObject->AddComponent<LevelButtonRelay>();
    BuildLevelHud(scene, *relay, refs);
    BuildManagers(scene, refs);
}

}  // namespace content
