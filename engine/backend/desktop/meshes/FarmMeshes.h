#pragma once

#include "engine/backend/desktop/meshes/MeshData.h"
#include "engine/render/MeshKind.h"

namespace engine {

// The low-poly look of every MeshKind, in the sizes MeshKindLocalBounds
// gives (animals stand on y = 0 and face +Z). Vertex colours are each kind's
// natural colours; a material multiplies the colours of its part (slot 0 is
// the main body), so a white material keeps them.
class FarmMeshes {
  public:
    static MeshData Build(MeshKind kind);
    // Kinds that stand on the ground and get a blob shadow.
    static bool IsCharacter(MeshKind kind);
};

}  // namespace engine
