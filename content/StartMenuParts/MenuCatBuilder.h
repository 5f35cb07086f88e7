#pragma once

#include <string>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
class Cat;

namespace content {

// A decorative cat for the menus: the player's cat's look and a "walk"
// state, with no agent, body or collider (it never walks a farm). Faces +x.
Cat* BuildMenuCat(engine::Scene& scene, const std::string& name, engine::Transform* parent);

}  // namespace content
