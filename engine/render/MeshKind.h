#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"

namespace engine {

// The procedural meshes the desktop renderer can build. Content files name
// them by the strings of MeshKindName.
enum class MeshKind {
    Cow,
    Sheep,
    BlackSheep,
    Camel,
    Cat,
    RivalCat,
    Dog,
    Lizard,
    FemaleCat,
    Tractor,
    Gate,
    Ham,
    FencePost,
    FenceRail,
    WalkMarker,
    House,
    Region,
    Cube,
    Sphere,
    Quad,
    Billboard,
};

// "cow", "sheep", "blackSheep", ... as content files write them.
std::string_view MeshKindName(MeshKind kind);
// The kind of a content name; nothing for an unknown one.
std::optional<MeshKind> MeshKindFromName(std::string_view name);
// The mesh's box in its own space (unit scale), for culling and picking.
Bounds MeshKindLocalBounds(MeshKind kind);

}  // namespace engine
