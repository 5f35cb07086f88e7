/*
 * Models the farm's props from simple solids, each function returning a finished mesh built in its
 * own MeshBuilder. Colours set on the builder stay in force for the shapes that follow, so the
 * order of calls decides what gets which colour. Nothing is registered or kept here, and the only
 * shared state is the three constant wood colours.
 */
#include "content/meshes/PropMeshes.h"

#include "engine/render/MeshBuilder.h"

namespace content::prop_meshes {

namespace {

using glm::vec3;

const vec3 WOOD(0.62f, 0.42f, 0.24f);
const vec3 DARK_WOOD(0.45f, 0.29f, 0.16f);
const vec3 FENCE_WOOD(1.0f, 0.93f, 0.82f);

}  // namespace

engine::MeshData Tractor() {
    const vec3 red(0.85f, 0.18f, 0.14f);
    const vec3 tyre(0.12f, 0.12f, 0.13f);
    const vec3 hub(0.95f, 0.8f, 0.2f);
    engine::MeshBuilder b;
    // The bonnet points along +z, with its top at y = 1.05, where the exhaust pipe starts, and its
    // nose at z = 1.15, where the headlights sit.
    b.Color(red).Box({0, 0.75f, 0.35f}, {0.9f, 0.6f, 1.6f});
    b.Color(red).Box({0, 1.2f, -0.45f}, {1.1f, 0.08f, 1.0f});
    b.Color(vec3(0.55f, 0.75f, 0.9f), 1).Box({0, 1.45f, -0.45f}, {0.95f, 0.5f, 0.85f});
    b.Color(red).Box({0, 1.74f, -0.45f}, {1.15f, 0.08f, 1.05f});
    b.Color(red).Box({0, 0.95f, -0.45f}, {1.0f, 0.5f, 0.9f});
    b.Color(vec3(0.2f, 0.2f, 0.2f))
        .Cylinder({0.25f, 1.05f, 0.85f}, {0.25f, 1.6f, 0.85f}, 0.05f, 0.05f, 6);
    for (const float x : {-0.62f, 0.62f}) {
        // Axle height equals radius, 0.55 here and 0.32 in front, so the wheels just touch y = 0.
        b.Color(tyre).Cylinder({x - 0.15f, 0.55f, -0.5f}, {x + 0.15f, 0.55f, -0.5f}, 0.55f, 0.55f,
                               12);
        // Scaling x, instead of adding to it, pushes the hub outwards on both sides: 0.62 * 1.27
        // is about 0.79, just past the tyre's face at 0.77, and -0.62 mirrors it.
        b.Color(hub).Cylinder({x * 1.27f, 0.55f, -0.5f}, {x * 1.29f, 0.55f, -0.5f}, 0.25f, 0.25f,
                              10);
        b.Color(tyre).Cylinder({x - 0.1f, 0.32f, 0.85f}, {x + 0.1f, 0.32f, 0.85f}, 0.32f, 0.32f,
                               10);
        b.Color(hub).Cylinder({x * 1.17f, 0.32f, 0.85f}, {x * 1.19f, 0.32f, 0.85f}, 0.14f, 0.14f,
                              8);
    }
    b.Color(vec3(0.95f, 0.95f, 0.7f))
        .Box({0.3f, 0.85f, 1.16f}, {0.15f, 0.1f, 0.02f})
        .Box({-0.3f, 0.85f, 1.16f}, {0.15f, 0.1f, 0.02f});
    return b.Take();
}

engine::MeshData Gate() {
    engine::MeshBuilder b;
    b.Color(WOOD);
    for (const float y : {0.25f, 0.75f}) b.Box({0, y, 0}, {2.0f, 0.12f, 0.08f});
    // The outer uprights end at x = -1 and 1, flush with the rails.
    for (const float x : {-0.95f, -0.32f, 0.32f, 0.95f}) b.Box({x, 0.5f, 0}, {0.1f, 1.0f, 0.08f});
    b.Color(DARK_WOOD).TiltedBox({-0.63f, 0.5f, 0.0f}, {0.08f, 0.7f, 0.06f}, 0, 0);
    // The latch rests on the front face of the last upright, at z = 0.04.
    b.Color(vec3(0.6f, 0.6f, 0.62f), 1).Box({0.95f, 0.5f, 0.06f}, {0.12f, 0.08f, 0.04f});
    return b.Take();
}

engine::MeshData Ham() {
    engine::MeshBuilder b;
    b.Color(vec3(0.8f, 0.35f, 0.3f)).Ellipsoid({0, 0.12f, -0.04f}, {0.13f, 0.11f, 0.16f}, 8);
    // Reaches z = -0.21, 0.01 beyond the meat, so that it shows as a paler cut end.
    b.Color(vec3(0.95f, 0.6f, 0.55f)).Ellipsoid({0, 0.12f, -0.16f}, {0.09f, 0.08f, 0.05f}, 6);
    // The bone starts at z = 0.1, inside the meat, which ends at 0.12, so no gap shows.
    b.Color(vec3(0.98f, 0.94f, 0.86f), 1)
        .Cylinder({0, 0.12f, 0.1f}, {0, 0.14f, 0.2f}, 0.03f, 0.03f, 5)
        .Ellipsoid({0, 0.14f, 0.2f}, {0.045f, 0.045f, 0.03f}, 5);
    return b.Take();
}

engine::MeshData FencePost() {
    engine::MeshBuilder b;
    // Pale wood: the fence's material gives the brown.
    b.Color(FENCE_WOOD).Box({0, 0.46f, 0}, {0.14f, 0.92f, 0.14f});
    // Four sides tapering to radius 0 make a pyramid; 0.1 is about half the diagonal of the 0.14
    // square post.
    b.Color(FENCE_WOOD * 0.8f).Cylinder({0, 0.92f, 0}, {0, 1.0f, 0}, 0.1f, 0.0f, 4);
    return b.Take();
}

engine::MeshData House() {
    engine::MeshBuilder b;
    b.Color(vec3(0.92f, 0.85f, 0.7f)).Box({0, 1.0f, 0}, {3.0f, 2.0f, 3.0f});
    const vec3 roof(0.7f, 0.2f, 0.15f);
    // Both slopes list their corners in the same order although they mirror each other, so the
    // winding differs between them; this inner point is what marks the side to face away from.
    const vec3 inside(0, 2.3f, 0);
    b.Color(roof, 1);
    // The eaves overhang the walls by 0.15 and start 0.05 below their top, so no slit opens
    // between wall and roof.
    const vec3 l0(-1.65f, 1.95f, -1.65f), l1(-1.65f, 1.95f, 1.65f), r0(1.65f, 1.95f, -1.65f),
        r1(1.65f, 1.95f, 1.65f), t0(0, 3.0f, -1.65f), t1(0, 3.0f, 1.65f);
    b.Triangle(l0, l1, t1, inside).Triangle(l0, t1, t0, inside);
    b.Triangle(r0, r1, t1, inside).Triangle(r0, t1, t0, inside);
    b.Color(vec3(0.92f, 0.85f, 0.7f)).Triangle(l0, r0, t0, inside).Triangle(l1, r1, t1, inside);
    b.Color(DARK_WOOD).Box({0, 0.6f, 1.51f}, {0.7f, 1.2f, 0.04f});
    b.Color(vec3(0.6f, 0.8f, 0.95f)).Box({0.9f, 1.3f, 1.51f}, {0.5f, 0.5f, 0.04f});
    return b.Take();
}

engine::MeshData FenceRail() {
    engine::MeshBuilder b;
    // One unit long in z, so a z scale equals the length of the span.
    b.Color(FENCE_WOOD).Box({0, 0.42f, 0}, {0.07f, 0.11f, 1.0f});
    return b.Box({0, 0.8f, 0}, {0.07f, 0.11f, 1.0f}).Take();
}

engine::MeshData WalkMarker() {
    engine::MeshBuilder b;
    // Raised by 0.01 so that it does not lie in the same plane as ground at its origin.
    return b.Color(vec3(1.0f, 0.85f, 0.2f)).Ring({0, 0.01f, 0}, 0.18f, 0.3f).Take();
}

engine::MeshData Region() {
    engine::MeshBuilder b;
    // Unlike the map's meadow, this tile stands on its origin: its top is at y = 0.1.
    return b.Color(vec3(1.0f)).Box({0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}).Take();
}

}  // namespace content::prop_meshes
