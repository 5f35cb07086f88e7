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

// The switch and the three controllers, disabled: the switch enables the
// one the run's mode names at the scene's start.
void BuildManagers(engine::Scene& scene, LevelSceneRefs& refs) {
    engine::GameObject* managers = scene.CreateGameObject("Managers");
    auto* characters = managers->AddComponent<CharactersManager>();
    characters->positionCircle = refs.positionCircle;
    characters->levelObjectsContainer = refs.levelObjectsContainer;
    refs.charactersManager = characters;
    auto* levelType = managers->AddComponent<LevelTypeManager>();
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
    levelType->journeyLevelManager = controllers[0];
    levelType->duelLevelManager = controllers[1];
    levelType->kingdomLevelManager = controllers[2];
}

// Where the farm must show on the screen, in viewport units: clear of the
// HUD's counters and buttons at the top, the boosters at the bottom and the
// screen's edges, so that every animal can be tapped.
constexpr float SAFE_LEFT = 0.05f;
constexpr float SAFE_RIGHT = 0.95f;
constexpr float SAFE_BOTTOM = 0.22f;
constexpr float SAFE_TOP = 0.84f;
// The aspect the framing is made for; wider windows only show more grass.
constexpr float FRAMING_ASPECT = 16.0f / 9.0f;

struct ViewportBox {
    float left, right, bottom, top;
    bool inFront;
};

ViewportBox Project(engine::Camera& camera, const std::vector<glm::vec3>& points) {
    ViewportBox box{1e9f, -1e9f, 1e9f, -1e9f, true};
    for (const glm::vec3& point : points) {
        const glm::vec3 v = camera.WorldToViewportPoint(point);
        if (v.z <= 0.0f) box.inFront = false;
        box.left = std::min(box.left, v.x);
        box.right = std::max(box.right, v.x);
        box.bottom = std::min(box.bottom, v.y);
        box.top = std::max(box.top, v.y);
    }
    return box;
}

// Looks down at the farm from behind (the -z side) at a fixed pitch, as close
// as it can while the whole fence, and what stands inside it up to the height
// of the mood icons, falls in the safe part of the screen.
void BuildCamera(engine::Scene& scene, const LevelLayout& layout) {
    std::vector<glm::vec3> points;
    glm::vec3 centre(0.0f);
    for (const glm::vec3& corner : layout.GetFencesPoints()) {
        const float ground = layout.terrain.GetTerrainHeight(corner.x, corner.z);
        points.push_back({corner.x, ground, corner.z});
        points.push_back({corner.x, ground + 2.0f, corner.z});
        centre += corner;
    }
    if (points.empty()) points.push_back(layout.fence.position);
    centre /= static_cast<float>(std::max<std::size_t>(1, points.size() / 2));
    centre.y = 0.0f;

    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform().SetEulerAngles({CAMERA_PITCH, 0.0f, 0.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(CAMERA_FOV);
    camera->SetFarClipPlane(500.0f);
    camera->SetBackgroundColor({0.53f, 0.78f, 0.95f, 1.0f});
    camera->SetAspect(FRAMING_ASPECT);

    const glm::vec3 forward = object->GetTransform().GetForward();
    glm::vec3 target = centre;
    auto place = [&](float distance) {
        object->GetTransform().SetPosition(target - forward * distance);
        return Project(*camera, points);
    };
    auto fits = [&](const ViewportBox& box) {
        return box.inFront && box.left >= SAFE_LEFT && box.right <= SAFE_RIGHT &&
               box.top - box.bottom <= SAFE_TOP - SAFE_BOTTOM;
    };
    float distance = 10.0f;
    for (int pass = 0; pass < 4; ++pass) {
        // The nearest distance that fits, by halving the interval.
        float nearest = 3.0f;
        float farthest = 300.0f;
        for (int step = 0; step < 40; ++step) {
            const float middle = 0.5f * (nearest + farthest);
            (fits(place(middle)) ? farthest : nearest) = middle;
        }
        distance = farthest;
        // Centre the farm between the HUD's bands by sliding the aim along z.
        const ViewportBox box = place(distance);
        const float offset = 0.5f * (box.bottom + box.top) - 0.5f * (SAFE_BOTTOM + SAFE_TOP);
        target.z += offset * (points.size() > 1 ? 0.8f * distance : 0.0f);
    }
    place(distance);
    camera->ResetAspect();  // back to the screen's own aspect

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
