#pragma once

#include "engine/render/MeshData.h"

// The farm's machines, food, fences and buildings, on y = 0 like the
// animals. The fence is pale wood that its material tints.
namespace content::prop_meshes {

engine::MeshData Tractor();
engine::MeshData Gate();
engine::MeshData Ham();
engine::MeshData FencePost();
// Two rails between posts, standing on the ground at the rail's origin.
engine::MeshData FenceRail();
// The ring on the ground where the cat was told to walk.
engine::MeshData WalkMarker();
engine::MeshData House();
// A flat white ground tile.
engine::MeshData Region();

}  // namespace content::prop_meshes
