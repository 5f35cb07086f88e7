/*
 * Builds a menu cat in two levels: a root with the tag, animator and cat components, and a child
 * that carries the mesh. StartMenuCat and Cat share the one animator, so both act on the same
 * states.
 */
#include "content/StartMenuParts/MenuCatBuilder.h"

#include <memory>

#include "content/meshes/FarmMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Cat.h"
#include "game/menus/StartMenuCat.h"

namespace content {

Cat* BuildMenuCat(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = scene.CreateGameObject(name, parent);
    object->SetTag("Cat");
    object->GetTransform().SetForward({1.0f, 0.0f, 0.0f});

    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState({"idle", 1.0f, true});
    animator->AddState({"walk", 1.0f, true});
    animator->SetDefaultState("idle");
    engine::AnimatorTransition toWalk;
    toWalk.to = "walk";
    // The condition and the target state are both called "walk", but they are separate things:
    // setting the first moves the animator to the second.
    toWalk.conditions.push_back({engine::AnimatorCondition::Mode::If, "walk", 0.0f});
    animator->AddTransition(toWalk);

    engine::GameObject* look = scene.CreateGameObject("Body", &object->GetTransform());
    auto* renderer = look->AddComponent<engine::MeshRenderer>(farm_mesh::CAT);
    // Each call makes a new material, so recolouring one cat leaves the others as they are.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("myCat", glm::vec4(1.0f)));

    object->AddComponent<StartMenuCat>()->animator = animator;
    auto* cat = object->AddComponent<Cat>();
    Cat::SceneRefs parts;
    // Only the animator is filled in; whatever else SceneRefs holds keeps its default.
    parts.animator = animator;
    cat->SetSceneRefs(parts);
    return cat;
}

}  // namespace content
