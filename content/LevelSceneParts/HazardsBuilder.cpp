/*
 * Builds the things that move about the farm and get in the cats' way, each from its list in the
 * layout, and also the ham template. Most follow one path: CreateMover puts the object on the
 * ground, a mesh and a collider are added, AddBoolStates prepares the animator, and AddAgent
 * creates the path agent that the game component then steers. Dogs, the tractor and gate bars are
 * solid with a kinematic body, while lizards and female cats are only trigger zones without one.
 * Gates have no agent and turn about a pivot.
 */
#include "content/LevelSceneParts/HazardsBuilder.h"

#include <cmath>
#include <string>

#include "content/LevelLayout.h"
#include "content/LevelSceneParts/FarmParts.h"
#include "content/meshes/FarmMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CatFemale.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dog.h"
#include "game/characters/Ham.h"
#include "game/characters/Lizard.h"
#include "game/characters/RotatingGate.h"
#include "game/characters/Tractor.h"

namespace content {

namespace {

// Collider sizes, in world units; the drawn dog is larger.
constexpr float DOG_RADIUS = 0.3f;
constexpr float DOG_HEIGHT = 0.8f;
// How near a cat must come for the lizard to bite.
constexpr float LIZARD_REACH = 0.7f;
// How near a cat must come to fall for the female cat.
constexpr float FEMALE_CAT_LURE_RADIUS = 1.5f;
// Width, height and length, with the length along z, the direction the tractor faces at yaw 0.
constexpr glm::vec3 TRACTOR_SIZE{1.6f, 1.6f, 2.6f};
constexpr float GATE_BAR_HEIGHT = 1.0f;
constexpr float GATE_BAR_THICKNESS = 0.15f;
constexpr float HAM_RADIUS = 0.15f;
constexpr float HAM_LENGTH = 0.5f;
// Like the player's cat, the dogs and lizards are drawn larger than life so
// that they read on a small screen; their colliders keep the real size.
constexpr float DOG_LOOK_SCALE = 1.8f;
// Applied to the mesh child only, so LIZARD_REACH does not grow with it.
constexpr float LIZARD_LOOK_SCALE = 2.6f;

// Common start for all hazards: the name, the parent, and a place on the ground whose height
// replaces the y of the given position.
engine::GameObject* CreateMover(engine::Scene& scene, engine::Transform& container,
                                const LevelLayout& layout, const std::string& name,
                                const std::string& tag, const glm::vec3& position, float yaw) {
    engine::GameObject* object = scene.CreateGameObject(name, &container);
    // Lizards and gates pass an empty tag and keep the one a new object starts with.
    if (!tag.empty()) object->SetTag(tag);
    object->GetTransform().SetPositionAndRotation(OnGround(layout, position), Yaw(yaw));
    return object;
}

// Moved by its agent, never pushed: fences and animals do not shift it,
// while a cat it runs into is pushed aside and feels the contact.
engine::Rigidbody* AddKinematicBody(engine::GameObject& object) {
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    return body;
}

// The body may be null, as it is for lizards and female cats. The animator is the same one the
// game component uses, so both drive one set of bools.
CustomAIPath* AddAgent(engine::GameObject& object, engine::Rigidbody* body,
                       engine::Animator* animator, float endReachedDistance) {
    auto* agent = object.AddComponent<CustomAIPath>();
    agent->SetEndReachedDistance(endReachedDistance);
    agent->rb = body;
    agent->animator = animator;
    return agent;
}

// A solid walker: cats collide with its capsule instead of entering a trigger zone.
void BuildDog(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
              const LevelLayout::Spot& spot, int index) {
    engine::GameObject* object =
        CreateMover(scene, container, layout, "Dog (" + std::to_string(index) + ")", "Dog",
                    spot.position, 0.0f);
    AddScaledMesh(scene, *object, farm_mesh::DOG, "dog", glm::vec4(1.0f),
                  glm::vec3(DOG_LOOK_SCALE));
    auto* collider = object->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(DOG_RADIUS);
    collider->SetHeight(DOG_HEIGHT);
    // Half the height, so the capsule reaches from the ground at 0 up to 0.8.
    collider->SetCenter({0.0f, DOG_HEIGHT / 2.0f, 0.0f});
    engine::Rigidbody* body = AddKinematicBody(*object);
    auto* animator = object->AddComponent<engine::Animator>();
    // The names after idle become bools that the game code sets; idle returns once all three are
    // off.
    AddBoolStates(*animator, {"idle", "walk", "attack", "eat"});
    auto* dog = object->AddComponent<Dog>();
    dog->animator = animator;
    dog->aiPath = AddAgent(*object, body, animator, 0.2f);
}

// The lizard's only collider is the bite zone, so it blocks nobody and a cat can walk right into
// it.
void BuildLizard(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
                 const LevelLayout::Spot& spot, int index) {
    engine::GameObject* object =
        CreateMover(scene, container, layout, "Lizard (" + std::to_string(index) + ")", "",
                    spot.position, 0.0f);
    AddScaledMesh(scene, *object, farm_mesh::LIZARD, "lizard", glm::vec4(1.0f),
                  glm::vec3(LIZARD_LOOK_SCALE));
    auto* reach = object->AddComponent<engine::SphereCollider>();
    reach->SetTrigger(true);
    reach->SetRadius(LIZARD_REACH);
    // Centred near the ground, where the lizard is, so the zone's full width is close to foot
    // level.
    reach->SetCenter({0.0f, 0.2f, 0.0f});
    auto* animator = object->AddComponent<engine::Animator>();
    AddBoolStates(*animator, {"idle", "walk", "bite"});
    auto* lizard = object->AddComponent<Lizard>();
    lizard->wander.animator = animator;
    // There is no rigidbody to hand over, so the agent gets null.
    lizard->wander.aiPath = AddAgent(*object, nullptr, animator, 0.2f);
}

// The route must have at least one waypoint, because the first is read as the starting place.
// BuildHazards checks this before calling.
void BuildTractor(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
                  const LevelLayout::Tractor& route) {
    const std::vector<glm::vec3>& points = route.waypoints;
    float yaw = 0.0f;
    // Faces the tractor towards its second waypoint: from (0, 0, 0) to (5, 0, 0) gives atan2(5,
    // 0), or 90 degrees. With one waypoint there is no direction and the yaw stays 0.
    if (points.size() > 1)
        yaw = glm::degrees(std::atan2(points[1].x - points[0].x, points[1].z - points[0].z));
    engine::GameObject* object =
        CreateMover(scene, container, layout, "Tractor", Tractor::TAG, points.front(), yaw);
    AddMesh(*object, farm_mesh::TRACTOR, "tractor", glm::vec4(1.0f));
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize(TRACTOR_SIZE);
    collider->SetCenter({0.0f, TRACTOR_SIZE.y / 2.0f, 0.0f});
    engine::Rigidbody* body = AddKinematicBody(*object);
    auto* animator = object->AddComponent<engine::Animator>();
    // With one state AddBoolStates adds no transitions, so the tractor stays in idle.
    AddBoolStates(*animator, {"idle"});
    auto* tractor = object->AddComponent<Tractor>();
    // Each waypoint is moved to ground height. The first one is kept too, so the path begins where
    // the tractor stands.
    for (const glm::vec3& point : points) tractor->path.push_back(OnGround(layout, point));
    tractor->speed = route.speed;
    // Counts a waypoint as reached from 0.3 away, a little earlier than the 0.2 of the other
    // agents.
    tractor->aiPath = AddAgent(*object, body, animator, 0.3f);
}

// Uses two objects: a pivot at the hinge, which carries the swing logic, and a bar below it, which
// carries the collider and mesh and turns along with its parent.
void BuildGate(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
               const LevelLayout::Gate& gate, int index) {
    engine::GameObject* pivot =
        CreateMover(scene, container, layout, "Gate (" + std::to_string(index) + ")", "",
                    gate.position, gate.yaw);
    auto* swing = pivot->AddComponent<RotatingGate>();
    swing->rotationSpeed = gate.rotationSpeed;
    swing->rotationAngle = gate.rotationAngle;

    engine::GameObject* bar = scene.CreateGameObject("Bar", &pivot->GetTransform());
    // Moved out by half its length so that one end stays on the pivot: a bar of length 3 is
    // centred at 1.5 and covers 0 to 3. Centred on the pivot it would spin about its middle.
    bar->GetTransform().SetLocalPosition({0.0f, 0.0f, gate.length / 2.0f});
    auto* collider = bar->AddComponent<engine::BoxCollider>();
    collider->SetSize({GATE_BAR_THICKNESS, GATE_BAR_HEIGHT, gate.length});
    collider->SetCenter({0.0f, GATE_BAR_HEIGHT / 2.0f, 0.0f});
    // The bar moves with its parent, so it gets a kinematic body like other moving solids and cats
    // cannot push it out of place.
    AddKinematicBody(*bar);
    // A gate 3 long shows the mesh at its natural size; one of 4.5 stretches it by 1.5 along z.
    AddScaledMesh(scene, *bar, farm_mesh::GATE, "gate", glm::vec4(1.0f),
                  {1.0f, 1.0f, gate.length / 3.0f});
}

// Like the lizard, she has only a trigger zone and no body, so cats can enter the lure radius and
// pass through her.
void BuildFemaleCat(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout,
                    const LevelLayout::FemaleCat& spot, int index) {
    engine::GameObject* object =
        CreateMover(scene, container, layout, "FemaleCat (" + std::to_string(index) + ")",
                    "catFemale", spot.position, 0.0f);
    AddMesh(*object, farm_mesh::FEMALE_CAT, "femaleCat", glm::vec4(1.0f));
    auto* lure = object->AddComponent<engine::SphereCollider>();
    lure->SetTrigger(true);
    lure->SetRadius(FEMALE_CAT_LURE_RADIUS);
    lure->SetCenter({0.0f, 0.3f, 0.0f});
    auto* animator = object->AddComponent<engine::Animator>();
    AddBoolStates(*animator, {"idle", "walk"});
    auto* femaleCat = object->AddComponent<CatFemale>();
    // Her speed comes from the layout, while dogs and lizards keep the defaults of their
    // components.
    femaleCat->speed = spot.speed;
    femaleCat->wander.animator = animator;
    femaleCat->wander.aiPath = AddAgent(*object, nullptr, animator, 0.2f);
}

}  // namespace

// Numbering restarts for each kind, so a level can have both a "Dog (1)" and a "Lizard (1)". The
// single tractor has no number.
void BuildHazards(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout) {
    int index = 0;
    for (const LevelLayout::Spot& dog : layout.dogs)
        BuildDog(scene, container, layout, dog, ++index);
    index = 0;
    for (const LevelLayout::Spot& lizard : layout.lizards)
        BuildLizard(scene, container, layout, lizard, ++index);
    // A level may have no tractor, and one with an empty route is skipped because BuildTractor
    // reads the first waypoint.
    if (layout.tractor && !layout.tractor->waypoints.empty())
        BuildTractor(scene, container, layout, *layout.tractor);
    index = 0;
    for (const LevelLayout::Gate& gate : layout.gates)
        BuildGate(scene, container, layout, gate, ++index);
    index = 0;
    for (const LevelLayout::FemaleCat& cat : layout.femaleCats)
        BuildFemaleCat(scene, container, layout, cat, ++index);
}

// Builds the ham once as an inactive original under the given parent; the caller keeps the
// returned pointer.
engine::GameObject* BuildHamTemplate(engine::Scene& scene, engine::Transform& parent,
                                     int ignoreLayer) {
    engine::GameObject* object = scene.CreateGameObject("Ham", &parent);
    AddMesh(*object, farm_mesh::HAM, "ham", {0.85f, 0.45f, 0.45f, 1.0f});
    auto* collider = object->AddComponent<engine::CapsuleCollider>();
    collider->SetRadius(HAM_RADIUS);
    collider->SetHeight(HAM_LENGTH);
    collider->SetCenter({0.0f, HAM_RADIUS, 0.0f});
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Unlike the hazards' bodies, this one is not made kinematic, so physics can move the ham, but
    // it does not tip over and its countdown stays above it.
    body->SetFreezeRotation(true);
    auto* ham = object->AddComponent<Ham>();
    ham->capsuleCollider = collider;

    engine::GameObject* countdown = scene.CreateGameObject("Countdown", &object->GetTransform());
    // Only the countdown and its digits go on the ignore layer; the ham itself stays on its
    // default layer.
    countdown->SetLayer(ignoreLayer);
    countdown->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    ham->waitingTimerObject = countdown;
    // The digit is the object's name, the end of its material name and its index in ham->numbers,
    // so the list has to be filled in counting order.
    for (int digit = 0; digit < Ham::DIGIT_COUNT; ++digit) {
        engine::GameObject* number =
            scene.CreateGameObject(std::to_string(digit), &countdown->GetTransform());
        number->SetLayer(ignoreLayer);
        number->GetTransform().SetLocalScale(glm::vec3(0.6f));
        AddMesh(*number, engine::MeshLibrary::BILLBOARD, "digit" + std::to_string(digit),
                glm::vec4(1.0f))
            ->SetCastShadows(false);
        // Only the highest digit is visible at first: with a DIGIT_COUNT of 4 that would be 3,
        // ready to count down.
        number->SetActive(digit == Ham::DIGIT_COUNT - 1);
        ham->numbers.emplace_back(number);
    }
    // Switched off last, once the countdown and its links are complete.
    object->SetActive(false);
    return object;
}

}  // namespace content
