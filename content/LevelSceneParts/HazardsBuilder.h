#pragma once

namespace engine {
class Scene;
class Transform;
class GameObject;
}  // namespace engine

namespace content {

struct LevelLayout;

// The farm's movers: dogs, lizards, the tractor, the gates and the female
// cats, each with its agent, colliders, animator and behaviour.
void BuildHazards(engine::Scene& scene, engine::Transform& container, const LevelLayout& layout);
// The ham booster's bait: an inactive template with its body, collider and
// the countdown digits 0 to 10 over it (10 shown when it is placed).
engine::GameObject* BuildHamTemplate(engine::Scene& scene, engine::Transform& parent,
                                     int ignoreLayer);

}  // namespace content
