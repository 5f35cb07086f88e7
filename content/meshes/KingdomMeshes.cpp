/*
 * Builds a cottage, its roof and a patch of meadow, and registers them with hand-written bounds.
 * Cottage and roof are modelled around the same origin, so placing both at one position fits them
 * together while each keeps its own material.
 */
#include "content/meshes/KingdomMeshes.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

namespace content {

namespace {

using glm::vec3;

const vec3 WALL(0.92f, 0.85f, 0.7f);
const vec3 DOOR(0.45f, 0.29f, 0.16f);
const vec3 GLASS(0.6f, 0.8f, 0.95f);

// The farms' house, its roof left off: 3 x 2 x 3 walls with gables, a door
// and a window.
engine::MeshData Cottage() {
    engine::MeshBuilder b;
    b.Color(WALL).Box({0, 1.0f, 0}, {3.0f, 2.0f, 3.0f});
    const vec3 inside(0, 2.3f, 0);
    const vec3 l0(-1.5f, 2.0f, -1.5f), l1(-1.5f, 2.0f, 1.5f), r0(1.5f, 2.0f, -1.5f),
        r1(1.5f, 2.0f, 1.5f), t0(0, 2.9f, -1.5f), t1(0, 2.9f, 1.5f);
    // Both gables list their corners in the same order though they face opposite ways, so the
    // point inside the house is what tells outside from inside.
    b.Triangle(l0, r0, t0, inside).Triangle(l1, r1, t1, inside);
    // Centred just beyond the wall at z = 1.5, the door stands out by 0.03 and doesn't share the
    // wall's plane.
    b.Color(DOOR).Box({0, 0.6f, 1.51f}, {0.7f, 1.2f, 0.04f});
    b.Color(GLASS).Box({0.9f, 1.3f, 1.51f}, {0.5f, 0.5f, 0.04f});
    return b.Take();
}

// White, so that the material's colour is the roof's.
engine::MeshData Roof() {
    engine::MeshBuilder b;
    b.Color(vec3(1.0f));
    const vec3 inside(0, 2.3f, 0);
    // The roof overhangs the walls by 0.15 on each side, and its ridge at 3.0 clears the gables'
    // 2.9.
    const vec3 l0(-1.65f, 1.95f, -1.65f), l1(-1.65f, 1.95f, 1.65f), r0(1.65f, 1.95f, -1.65f),
        r1(1.65f, 1.95f, 1.65f), t0(0, 3.0f, -1.65f), t1(0, 3.0f, 1.65f);
    b.Triangle(l0, l1, t1, inside).Triangle(l0, t1, t0, inside);
    b.Triangle(r0, r1, t1, inside).Triangle(r0, t1, t0, inside);
    b.Box({0, 3.0f, 0}, {0.12f, 0.08f, 3.3f});
    return b.Take();
}

engine::MeshData Meadow() {
    engine::MeshBuilder b;
    // The top face lies at y = 0, so things placed at height 0 stand on it.
    return b.Color(vec3(0.45f, 0.7f, 0.32f)).Box({0, -0.05f, 0}, {1.0f, 0.1f, 1.0f}).Take();
}

}  // namespace

void RegisterKingdomMeshes() {
    using namespace kingdom_mesh;
    // The depth of 3.1 takes in the door and window, which reach z = 1.53.
    engine::MeshLibrary::Register(
        COTTAGE,
        {.build = Cottage, .localBounds = engine::Bounds({0, 1.45f, 0}, {3.0f, 2.9f, 3.1f})});
    engine::MeshLibrary::Register(
        ROOF, {.build = Roof, .localBounds = engine::Bounds({0, 2.5f, 0}, {3.3f, 1.1f, 3.3f})});
    engine::MeshLibrary::Register(MEADOW,
                                  {.build = Meadow,
                                   .localBounds = engine::Bounds({0, -0.05f, 0}, {1, 0.1f, 1}),
                                   .isGround = true});
}

}  // namespace content
