#include "content/LevelSceneParts/CatBuilder.h"

#include <memory>

#include "content/LevelLayout.h"
#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/meshes/FarmMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CatEnemy.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dizziness.h"
#include "game/characters/MyCat.h"
#include "game/level/Level.h"
#include "game/levels/LevelCatalogue.h"

namespace content {

namespace {

// The cat's body is about 0.5 m long; its collider sits on its feet.
constexpr glm::vec3 COLLIDER_SIZE{0.35f, 0.45f, 0.6f};
constexpr float END_REACHED_DISTANCE = 0.2f;
constexpr float CAT_MASS = 10.0f;
constexpr float BODY_SCALE = 1.7f;
constexpr float CAT_DRAG = 0.0f;
constexpr float CAT_FRICTION = 1.25f;
constexpr glm::vec4 RIVAL_COLOUR{0.55f, 0.58f, 0.66f, 1.0f};

engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const std::string& material, const glm::vec4& color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>(mesh);
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(material, color));
    return renderer;
}

// A camera-facing icon above the cat, hidden until an effect shows it.
engine::GameObject* AddMarker(engine::Scene& scene, engine::Transform* parent,
                              const std::string& name, const std::string& icon, float height) {
    engine::GameObject* marker = scene.CreateGameObject(name, parent);
    marker->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    marker->GetTransform().SetLocalScale(glm::vec3(0.6f));
    const int ignore = engine::LayerMask::NameToLayer("NavMesh And Raycast Ignore");
    if (ignore >= 0) marker->SetLayer(ignore);
    AddMesh(*marker, engine::MeshLibrary::BILLBOARD, icon, glm::vec4(1.0f))->SetCastShadows(false);
    marker->SetActive(false);
    return marker;
}

void AddStates(engine::Animator& animator) {
    using engine::AnimatorCondition;
    for (const char* state : {"idle", "walk", "sit", "milk"})
        animator.AddState({state, 1.0f, true});
    animator.SetDefaultState("idle");
    // Each bool leads to its state from wherever the cat is; the cat keeps
    // at most one of them set.
    for (const char* state : {"walk", "sit", "milk", "idle"}) {
        engine::AnimatorTransition transition;
        transition.to = state;
        transition.conditions.push_back({AnimatorCondition::Mode::If, state, 0.0f});
        animator.AddTransition(transition);
    }
}

}  // namespace

namespace {

// A cat of the level: its agent, body, collider, animator, head, the shock
// lightning and the effect markers, dropped in by the controller later.
engine::GameObject* BuildCat(engine::Scene& scene, const LevelLayout& layout,
                             const LevelSceneRefs& refs, const std::string& name,
                             const engine::Material& look, Cat::SceneRefs& parts) {
    engine::GameObject* container = refs.levelObjectsContainer.Get();
    engine::GameObject* object =
        scene.CreateGameObject(name, container ? &container->GetTransform() : nullptr);
    object->SetTag("Cat");
    // The controller drops the cat here at set-up; until then it waits on
    // the spot so that nothing sees it anywhere else.
    glm::vec3 start = Level::DEFAULT_CAT_POSITION;
    if (const LevelEntry* entry = LevelCatalogue::Find(layout.level))
        start = {entry->catPosition.x, entry->catPosition.y, entry->catPosition.z};
    start.y = layout.terrain.GetTerrainHeight(start.x, start.z);
    object->GetTransform().SetPosition(start);

    auto* body = object->AddComponent<engine::Rigidbody>();
    parts.rigidBody = body;
    body->SetUseGravity(false);  // the drop onto the start spot turns it on
    // The shock's step-back is one impulse of 50 along the ground: with this
    // mass (5 m/s) and the friction of its feet the cat slides about a metre
    // back in half a second, as a kicked cat would, instead of shooting
    // through the fence. No drag: a drop of 5 m falls in about a second.
    body->SetMass(CAT_MASS);
    body->SetDrag(CAT_DRAG);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize(COLLIDER_SIZE);
    collider->SetCenter({0.0f, COLLIDER_SIZE.y * 0.5f, 0.0f});
    collider->SetFriction(CAT_FRICTION);
    parts.boxCollider = collider;

    auto* agent = object->AddComponent<CustomAIPath>();
    agent->SetEndReachedDistance(END_REACHED_DISTANCE);
    agent->rb = body;
    parts.aiPath = agent;

    auto* animator = object->AddComponent<engine::Animator>();
    AddStates(*animator);
    agent->animator = animator;
    parts.animator = animator;

    // The cats are drawn larger than life so that they read among the cows
    // on a small screen; their colliders keep the real size.
    engine::GameObject* figure = scene.CreateGameObject("Body", &object->GetTransform());
    figure->GetTransform().SetLocalScale(glm::vec3(BODY_SCALE));
    AddMesh(*figure, farm_mesh::CAT, look.GetName(), look.GetColor());

    engine::GameObject* head = scene.CreateGameObject("Head", &object->GetTransform());
    head->GetTransform().SetLocalPosition({0.0f, 0.45f, 0.3f});
    parts.head = head;

    engine::Transform* self = &object->GetTransform();
    parts.lighning = AddMarker(scene, self, "Lightning", "thunder", 1.0f);

    // Templates the cat clones over its head while an effect lasts.
    engine::GameObject* dizziness = AddMarker(scene, self, "DizzinessTemplate", "dizzy", 0.9f);
    dizziness->AddComponent<Dizziness>();
    parts.dizzinessTemplate = dizziness;
    parts.inLoveTemplate = AddMarker(scene, self, "InLoveTemplate", "heart", 0.9f);
    return object;
}

}  // namespace

void BuildPlayerCat(engine::Scene& scene, const LevelLayout& layout, const LevelSceneRefs& refs) {
    Cat::SceneRefs parts;
    engine::GameObject* object =
        BuildCat(scene, layout, refs, "MyCat", engine::Material("myCat", glm::vec4(1.0f)), parts);
    object->AddComponent<MyCat>()->SetSceneRefs(parts);
}

engine::GameObject* BuildRivalCatTemplate(engine::Scene& scene, const LevelLayout& layout,
                                          const LevelSceneRefs& refs) {
    Cat::SceneRefs parts;
    // A grey tabby, told apart from the player's ginger at a glance.
    engine::GameObject* object =
        BuildCat(scene, layout, refs, "EnemyCat", engine::Material("myCat", RIVAL_COLOUR), parts);
    object->AddComponent<CatEnemy>()->SetSceneRefs(parts);
    object->SetActive(false);
    return object;
}

}  // namespace content
