/*
 * Turns a finished tap into an order for the player's cat: Update filters the touch, then
 * HandleTap casts a ray and either selects a milkable or passes a graph point to the marker and
 * walk code. Placing the player's cat at the start reuses that walk code, and both collision
 * handlers end in Throw. Taps, placing and collisions share the marker held in selectedPosition,
 * so a new one replaces the old. The dog queries read the list that Start fills, so they depend on
 * Start having run.
 */
#include "game/level/CharactersManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/Cat.h"
#include "game/characters/Dog.h"
#include "game/characters/MyCat.h"
#include "game/characters/TerrainUtils.h"
#include "game/hud/CameraController.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/state/Utils.h"

void CharactersManager::Awake() {
    mainCamera = engine::Camera::Main();
    engine::ClaimFirstInstance(singleton, *this);
}

void CharactersManager::Start() {
    dogList.clear();
    const engine::GameObject* container = levelObjectsContainer.Get();
    if (!container) return;
    // The list is a snapshot: a dog put into the container later is not in it. The loops over it
    // skip entries whose reference reads as null.
    for (Dog* dog : container->GetComponentsInChildren<Dog>(false)) dogList.emplace_back(dog);
}

void CharactersManager::Update() {
    if (!IsTapToHandle()) return;
    HandleTap(engine::Input::GetTouch(0).position);
}

// --- taps ------------------------------------------------------------------------------------

bool CharactersManager::IsTapToHandle() const {
    if (engine::Time::timeScale == 0.0f) return false;
    if (engine::Input::GetTouchCount() != 1) return false;
    if (const CameraController* camera = CameraController::singleton.Get();
        camera && camera->IsPanningOrZooming())
        return false;
    // Index 0 is valid only because exactly one touch got past the count check; Update relies on
    // the same check when it reads the position.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Ended) return false;
    if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return false;
    const MyCat* cat = MyCat::singleton.Get();
    return cat && !cat->ShouldNotMove();
}

int CharactersManager::GetTapLayerMask() {
    int mask = engine::LayerMask::ALL_LAYERS;
    for (const std::string& name :
         {NAVMESH_AND_RAYCAST_IGNORE_LAYER, IGNORE_RAYCAST_LAYER, MINIMAP_CAMERA_LAYER}) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // A negative layer number cannot be shifted by, so such a name leaves the mask as it is.
        // Layer 2, for example, would clear the bit worth 4.
        if (layer >= 0) mask &= ~(1 << layer);
    }
    return mask;
}

void CharactersManager::HandleTap(const glm::vec2& screenPoint) {
    const engine::Camera* camera = mainCamera.Get();
    // The camera taken in Awake may be unset or gone by now, so the current main camera stands in
    // for this tap.
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return;

    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, INFINITY,
                                  GetTapLayerMask()))
        return;
    // The raw hit is tested, before any snapping to the graph, and the test covers animals too: a
    // milkable tapped outside the fence gets no order.
    if (!Utils::IsPointInsidePoligon(hit.point, FencesPoints())) return;

    MyCat* cat = MyCat::singleton.Get();
    if (!cat) return;

    if (hit.gameObject && hit.gameObject->CompareTag(MILKABLE_TAG)) {
        Milkable* milkable = hit.gameObject->GetComponent<Milkable>();
        // The tagged object that was hit may be a child of the animal, so its parents are searched
        // as well.
        if (!milkable) milkable = hit.gameObject->GetComponentInParent<Milkable>();
        if (!milkable) {
            engine::Log::Warning("Tapped a \"Milkable\" object without a Milkable: " +
                                 hit.gameObject->GetPath());
            return;
        }
        // A milk order replaces a walk order, so the marker of the earlier walk must go.
        RemoveTouchObject();
        milkable->Outline(true);
        cat->SelectMilkable(milkable);
        cat->CheckSelectedMilkablePosition();
        return;
    }
    CreateTouchObjectAndMoveCatPosition(NearestGraphPoint(hit.point));
}

void CharactersManager::CreateTouchObjectAndMoveCatPosition(glm::vec3 point) {
    const float y = TerrainUtils::GetTerrainHeight(point);
    // The incoming height is dropped for the terrain's, so the marker and the cat's destination
    // share one point on the ground.
    const glm::vec3 target(point.x, y, point.z);
    CreateTouchObject(target);
    if (MyCat* cat = MyCat::singleton.Get()) {
        cat->SetMoveToMilkable(false);
        cat->SetMovePositionAndStartMoving(target);
    }
}

void CharactersManager::CreateTouchObject(glm::vec3 position) {
    // This comes before the early return below, so a tap beside the current marker still ends
    // milking.
    if (MyCat* cat = MyCat::singleton.Get()) cat->StopMilking();

    if (engine::GameObject* marker = selectedPosition.Get()) {
        // The marker's lift counts in this distance. On level ground a tap 0.3 away measures about
        // 0.304 and keeps the marker, while one exactly 0.5 away measures about 0.502 and replaces
        // it. The caller sends the cat to the new point either way.
        if (glm::distance(marker->GetTransform().GetPosition(), position) <= MIN_MAGNITUDE) return;
        engine::Destroy(marker);
        selectedPosition = nullptr;
    }

    const engine::GameObject* markerTemplate = positionCircle.Get();
    if (!markerTemplate) return;
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    engine::GameObject* marker =
        engine::Instantiate(*markerTemplate, position + glm::vec3(0.0f, MARKER_LIFT, 0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), GetTransform().GetParent());
    // A template kept in the scene is inactive; its marker is shown.
    marker->SetActive(true);
    selectedPosition = marker;
}

void CharactersManager::RemoveTouchObject() {
    if (engine::GameObject* marker = selectedPosition.Get()) engine::Destroy(marker);
    selectedPosition = nullptr;
}

// --- placing cats ------------------------------------------------------------------------------

void CharactersManager::PutMyCatInInitialPosition() {
    MyCat* cat = MyCat::singleton.Get();
    if (!cat) {
        engine::Log::Warning("CharactersManager: no player's cat to place");
        return;
    }
    // The inner call runs first: it lifts the cat, starts the fall and returns the free spot,
    // which then gets the marker and the walk order.
    CreateTouchObjectAndMoveCatPosition(PutCatInInitialPosition(cat, glm::vec3(0.0f)));
}

glm::vec3 CharactersManager::PutCatInInitialPosition(Cat* cat, glm::vec3 offset) {
    const Level* level = Level::GetSingleton().get();
    const glm::vec3 start =
        (level ? level->GetCatPosition() : Level::DEFAULT_CAT_POSITION) + offset;
    if (!cat) return start;
    // Only the returned point avoids occupants. The cat still drops above the start itself, and
    // the caller decides whether to walk it to the spot.
    const glm::vec3 spot = GetFreeCatSpot(cat, start);
    cat->GetTransform().SetPosition(start + glm::vec3(0.0f, DROP_HEIGHT, 0.0f));
    cat->GetTransform().SetRotation(engine::EulerToQuaternion(DROP_ROTATION));
    cat->StartFalling();
    return spot;
}

bool CharactersManager::IsSpotTaken(const Cat* cat, const glm::vec3& spot) const {
    const engine::GameObject* container = levelObjectsContainer.Get();
    if (!container) return false;
    const engine::GameObject* own = cat ? &cat->GetGameObject() : nullptr;
    for (const engine::Transform* child : container->GetTransform().GetChildren()) {
        const engine::GameObject& occupant = child->GetGameObject();
        if (&occupant == own || !occupant.IsActiveSelf()) continue;
        // The distance includes height, and an occupant exactly 0.5 away leaves the spot free.
        if (glm::distance(child->GetPosition(), spot) < FREE_SPOT_RADIUS) return true;
    }
    return false;
}

glm::vec3 CharactersManager::GetFreeCatSpot(const Cat* cat, glm::vec3 spot) const {
    if (!IsSpotTaken(cat, spot)) return spot;
    const std::vector<glm::vec3>& fence = FencesPoints();
    glm::vec3 current = spot;
    // The cap guarantees an end: near a corner the search can step to -x and then +x back to a
    // place it has already tried.
    for (int step = 0; step < FREE_SPOT_STEPS; ++step) {
        const glm::vec3 candidates[] = {current + glm::vec3(1.0f, 0.0f, 0.0f),
                                        current + glm::vec3(0.0f, 0.0f, 1.0f),
                                        current + glm::vec3(-1.0f, 0.0f, 0.0f)};
        glm::vec3 next = current + glm::vec3(0.0f, 0.0f, -1.0f);  // the last resort, unfenced
        // The first direction inside the fence wins even if it is occupied; occupancy is tested
        // only after the step. From (3, 0, 3) with +x inside the fence, the search tries (4, 0, 3)
        // and, if that is taken, goes on from there to (5, 0, 3).
        for (const glm::vec3& candidate : candidates) {
            if (Utils::IsPointInsidePoligon(candidate, fence)) {
                next = candidate;
                break;
            }
        }
        if (!IsSpotTaken(cat, next)) return next;
        current = next;
    }
    return current;
}

// --- throws
// ----------------------------------------------------------------------------------------

void CharactersManager::DogCatCollide(Dog* dog, Cat* cat) {
    if (!dog || !cat) return;
    if (dog->IsEatingOrMovingToHam()) return;
    // Without this, a cat touching a dog in mid-flight would be thrown again and start further
    // life-loss routines.
    if (const MyCat* myCat = MyCat::singleton.Get(); myCat && myCat->flying) return;
    RemoveTouchObject();
    cat->StopMilking();
    dog->StartBiting(cat->GetTransform().GetPosition());
    Throw(cat, dog->GetTransform().GetPosition());
}

void CharactersManager::TractorCollide(glm::vec3 contactPosition, Cat* cat) {
    if (!cat) return;
    RemoveTouchObject();
    cat->StopMilking();
    Throw(cat, contactPosition);
}

void CharactersManager::Throw(Cat* cat, glm::vec3 from) {
    cat->StartFlying(from, THROW_STOP_DELAY);
    // Both routines run on this component, not on the cat or the level manager. They share a 2.0
    // second delay, which is 0.2 longer than the stop delay given to the flight.
    StartCoroutine(cat->LoseALife(LOSE_A_LIFE_DELAY));
    if (LevelManager* mode = LevelManager::singleton.Get())
        StartCoroutine(mode->LoseALife(LOSE_A_LIFE_DELAY));
}

// --- dogs and hams
// ---------------------------------------------------------------------------------

Dog* CharactersManager::FindTheClosestDogFreeInAttackMood(glm::vec3 point) const {
    const glm::vec3 reference = NearestGraphPoint(point);
    Dog* closest = nullptr;
    // Starting from infinity lets the first dog that passes the filter set the distance to beat.
    float closestDistance = INFINITY;
    for (const engine::Ref<Dog>& entry : dogList) {
        Dog* dog = entry.Get();
        if (!dog || !dog->IsNotEatingOrMovingToHam() || !dog->IsInAttackMood()) continue;
        const float distance = glm::distance(dog->GetTransform().GetPosition(), reference);
        if (distance < closestDistance) {
            closest = dog;
            closestDistance = distance;
        }
    }
    return closest;
}

bool CharactersManager::AttractDogs(engine::GameObject* ham) {
    if (!ham) return false;
    const glm::vec3 hamPosition = ham->GetTransform().GetPosition();
    bool sent = false;
    for (const engine::Ref<Dog>& entry : dogList) {
        Dog* dog = entry.Get();
        if (!dog || dog->IsEating() || dog->IsMovingToHam(ham)) continue;
        const glm::vec3 dogPosition = dog->GetTransform().GetPosition();
        // A dog on its way to a ham 3 units off ignores a new one 5 units off; at 4 and 4 it
        // switches, because the comparison is strict. Holding a ham object without the moving flag
        // does not keep it from being sent.
        if (const engine::GameObject* current = dog->GetHamGameObject();
            dog->movingToHam && current &&
            glm::distance(dogPosition, current->GetTransform().GetPosition()) <
                glm::distance(dogPosition, hamPosition))
            continue;
        dog->StartMovingToHam(ham);
        sent = true;
    }
    return sent;
}

void CharactersManager::StopFollowingHam(engine::GameObject* ham) {
    for (const engine::Ref<Dog>& entry : dogList)
        if (Dog* dog = entry.Get(); dog && !dog->IsEating()) dog->StopMovingToHam(ham);
}

// --- helpers
// -----------------------------------------------------------------------------------------

const std::vector<glm::vec3>& CharactersManager::FencesPoints() {
    // The function returns a reference, so the empty list must outlive the call; a local one would
    // leave the caller with a dangling reference.
    static const std::vector<glm::vec3> none;
    const LevelManager* mode = LevelManager::singleton.Get();
    return mode ? mode->GetFencesPoints() : none;
}

glm::vec3 CharactersManager::NearestGraphPoint(const glm::vec3& point) {
    // Without a graph the agent clamps the target itself.
    const engine::NavMesh* mesh = engine::NavMesh::Current();
    if (!mesh) return point;
    // When the graph yields no position, the point is used unchanged.
    return mesh->SamplePosition(point).value_or(point);
}
