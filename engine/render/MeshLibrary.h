#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/MeshData.h"

namespace engine {

// What a mesh name stands for. The window backend builds the triangles the
// first time a renderer of that name is drawn; headless runs never call
// `build`. Sizes are at unit scale in the mesh's own space.
struct MeshEntry {
    std::function<MeshData()> build;
    // The mesh's box, for culling, picking and outlines.
    Bounds localBounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    // Something that stands and moves: a soft shadow is drawn under its feet.
    bool blobShadow = false;
    // It stands on the ground: a scene of such meshes that brings no ground of
    // its own is drawn on a default meadow.
    bool needsGround = false;
    // It is the ground itself: the scene needs no meadow.
    bool isGround = false;
};

// The meshes a MeshRenderer can name, by name. The engine registers the
// general primitives below; the game registers its own at start-up, before
// the first scene loads:
//
//     engine::MeshLibrary::Register("crate", {.build = BuildCrate,
//                                             .localBounds = Bounds({0, 0.5f, 0}, glm::vec3(1)),
//                                             .needsGround = true});
//
// The first registration of a name stands and later ones are ignored, so
// registering twice (a second scene set-up, a test) is harmless. An unknown
// name draws as a cube, with one warning.
class MeshLibrary {
  public:
    // A unit cube and a unit sphere about the origin.
    static constexpr const char* CUBE = "cube";
    static constexpr const char* SPHERE = "sphere";
    // A unit quad in the XY plane; under a TerrainCollider it stands for the
    // ground, whose look is the quad's material name.
    static constexpr const char* QUAD = "quad";
    // A camera-facing icon, drawn with the sprite of an Image on its object.
    static constexpr const char* BILLBOARD = "billboard";

    // False (and nothing changes) when the name is already registered.
    static bool Register(const std::string& name, MeshEntry entry);
    // The entry of that name; nullptr for an unknown one.
    static const MeshEntry* Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    // The entry of that name, or the cube's (with one warning per name).
    static const MeshEntry& Get(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // Back to the engine's primitives only (tests).
    static void ResetForTests();
};

}  // namespace engine
