#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <string>

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace content {

struct LevelLayout;

// Small steps the farm's builders share.
glm::quat Yaw(float degrees);
// The point at its x, z on the layout's ground.
glm::vec3 OnGround(const LevelLayout& layout, const glm::vec3& position);
engine::MeshRenderer* AddMesh(engine::GameObject& object, const std::string& mesh,
                              const std::string& material, const glm::vec4& color);
// The mesh on a child scaled to size, so that the colliders on the object
// itself keep their own, unscaled dimensions.
engine::GameObject* AddScaledMesh(engine::Scene& scene, engine::GameObject& object,
                                  const std::string& mesh, const std::string& material,
                                  const glm::vec4& color, const glm::vec3& scale,
                                  const glm::vec3& offset = glm::vec3(0.0f));
// One looping state per bool, entered whenever its bool is set, and the first
// state (the rest state) whenever none of them is.
void AddBoolStates(engine::Animator& animator, std::initializer_list<const char*> states);

}  // namespace content
