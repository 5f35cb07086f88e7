#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

// The low-poly animals. They stand on y = 0 and face +Z; vertex colours are
// their natural colours, and part 0 is the main body, so a white material
// keeps them.
namespace content::animal_meshes {

engine::MeshData Cow();
engine::MeshData Sheep(bool black);
engine::MeshData Camel();
// A cat with its fur and collar (part 1) colours.
engine::MeshData Cat(const glm::vec3& fur, const glm::vec3& collar);
engine::MeshData Dog();
engine::MeshData Lizard();

}  // namespace content::animal_meshes
