/*
 * Holds the table of the farm's meshes and registers each row with MeshLibrary. A row joins a name
 * to a builder function, a bounding box and the way the mesh stands, and the loop turns that last
 * value into the library's separate flags. No mesh is built here; the library receives the
 * builder.
 */
#include "content/meshes/FarmMeshes.h"

#include <functional>
#include <string>

#include "content/meshes/AnimalMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "engine/render/MeshLibrary.h"

namespace content {

namespace {

// Characters get a blob shadow and, like things on the ground, a meadow
// when the scene brings no ground; plain meshes get neither.
enum class Stands { Character, OnGround, Plain, Ground };

// One row of the table. The builder is a std::function so that a row can hold either a plain
// function or a lambda that fixes its arguments, as the sheep and cats do.
struct FarmMesh {
    const char* name;
    std::function<engine::MeshData()> build;
    glm::vec3 center;
    glm::vec3 size;  // metres, at unit scale
    Stands stands;
};

}  // namespace

void RegisterFarmMeshes() {
    using namespace farm_mesh;
    namespace a = animal_meshes;
    namespace p = prop_meshes;
    // The boxes are typed by hand, not measured, so a builder that changes its shape needs its row
    // changed too. For a mesh resting on y = 0 the centre is half the height: the cow's 0.7 and
    // 1.4 span 0 to 1.4.
    const FarmMesh meshes[] = {
        {COW, a::Cow, {0, 0.7f, 0}, {0.8f, 1.4f, 1.8f}, Stands::Character},
        {SHEEP,
         [] { return a::Sheep(false); },
         {0, 0.45f, 0},
         {0.6f, 0.9f, 1.0f},
         Stands::Character},
        {BLACK_SHEEP,
         [] { return a::Sheep(true); },
         {0, 0.45f, 0},
         {0.6f, 0.9f, 1.0f},
         Stands::Character},
        {CAMEL, a::Camel, {0, 1.0f, 0}, {0.8f, 2.0f, 2.0f}, Stands::Character},
        {CAT,
         [] {
             // The same fur and collar colours are repeated in WindowIcon.cpp; change both
             // together to keep the icon like the cat.
             return a::Cat({0.96f, 0.6f, 0.22f}, {0.2f, 0.45f, 0.95f});
         },
         {0, 0.25f, 0},
         {0.3f, 0.5f, 0.6f},
         Stands::Character},
        {RIVAL_CAT,
         [] {
             return a::Cat({0.32f, 0.33f, 0.4f}, {0.9f, 0.15f, 0.15f});
         },
         {0, 0.25f, 0},
         {0.3f, 0.5f, 0.6f},
         Stands::Character},
        {FEMALE_CAT,
         [] {
             return a::Cat({0.98f, 0.88f, 0.92f}, {0.95f, 0.35f, 0.65f});
         },
         {0, 0.25f, 0},
         {0.3f, 0.5f, 0.6f},
         Stands::Character},
        {DOG, a::Dog, {0, 0.35f, 0}, {0.4f, 0.7f, 0.9f}, Stands::Character},
        {LIZARD, a::Lizard, {0, 0.08f, 0}, {0.2f, 0.16f, 0.6f}, Stands::Character},
        {TRACTOR, p::Tractor, {0, 0.9f, 0}, {1.6f, 1.8f, 2.6f}, Stands::Character},
        {GATE, p::Gate, {0, 0.5f, 0}, {2.0f, 1.0f, 0.1f}, Stands::Plain},
        {HAM, p::Ham, {0, 0.12f, 0}, {0.3f, 0.24f, 0.4f}, Stands::Character},
        {FENCE_POST, p::FencePost, {0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, Stands::OnGround},
        {FENCE_RAIL, p::FenceRail, {0, 0, 0}, {0.06f, 0.1f, 1.0f}, Stands::Plain},
        {WALK_MARKER, p::WalkMarker, {0, 0, 0}, {0.6f, 0.02f, 0.6f}, Stands::Plain},
        {HOUSE, p::House, {0, 1.5f, 0}, {3.0f, 3.0f, 3.0f}, Stands::Plain},
        {REGION, p::Region, {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}, Stands::Ground},
    };
    for (const FarmMesh& mesh : meshes) {
        // A character gets both shadow and ground: the cow sets blobShadow and needsGround, a
        // fence post only needsGround, the region only isGround, and a gate none of them.
        const bool character = mesh.stands == Stands::Character;
        engine::MeshLibrary::Register(mesh.name,
                                      {.build = mesh.build,
                                       .localBounds = engine::Bounds(mesh.center, mesh.size),
                                       .blobShadow = character,
                                       .needsGround = character || mesh.stands == Stands::OnGround,
                                       .isGround = mesh.stands == Stands::Ground});
    }
}

}  // namespace content
