/*
 * Stateless helpers for placing objects on the farm, giving them meshes and setting up their
 * animators. Both mesh helpers end in AddMesh, so every renderer gets a material of its own, and
 * callers can adjust the returned renderer or child further.
 */
#include "content/LevelSceneParts/FarmParts.h"

#include <memory>
#include <vector>

#include "content/LevelLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The incoming y is dropped, so layout positions need only x and z.
glm::vec3 OnGround(const LevelLayout& layout, const glm::vec3& position) {
    return {position.x, layout.terrain.GetTerrainHeight(position.x, position.z), position.z};
}

engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const std::string& material, const glm::vec4& color) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>(mesh);
    // A new material per call, so recolouring one object leaves the others alone.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(material, color));
    return renderer;
}

engine::GameObject* AddScaledMesh(engine::Scene& scene, engine::GameObject& object,
                                  const std::string& mesh, const std::string& material,
                                  const glm::vec4& color, const glm::vec3& scale,
                                  const glm::vec3& offset) {
    engine::GameObject* child = scene.CreateGameObject("Mesh", &object.GetTransform());
    child->GetTransform().SetLocalPosition(offset);
    child->GetTransform().SetLocalScale(scale);
    AddMesh(*child, mesh, material, color);
    return child;
}

void AddBoolStates(engine::Animator& animator, std::initializer_list<const char*> states) {
    using engine::AnimatorCondition;
    const std::vector<const char*> names(states);
    for (const char* state : names) animator.AddState({state, 1.0f, true});
    // The list must not be empty, since its first name is read here and below.
    animator.SetDefaultState(names.front());
    engine::AnimatorTransition rest;
    rest.to = names.front();
    // For idle, walk and attack this adds walk if walk, attack if attack, and lets rest collect
    // "not walk" and "not attack" for the way back to idle.
    for (std::size_t i = 1; i < names.size(); ++i) {
        engine::AnimatorTransition transition;
        transition.to = names[i];
        transition.conditions.push_back({AnimatorCondition::Mode::If, names[i], 0.0f});
        animator.AddTransition(transition);
        rest.conditions.push_back({AnimatorCondition::Mode::IfNot, names[i], 0.0f});
    }
    // With a single state there is nothing to return from, and a transition without conditions
    // would have no bool to hold it back.
    if (!rest.conditions.empty()) animator.AddTransition(rest);
}

}  // namespace content
