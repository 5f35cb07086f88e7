/*
 * Models the farm's animals, props and basic shapes in code, out of coloured boxes, ellipsoids,
 * cylinders and triangles. Build picks the model for a kind; its function feeds shapes to a local
 * MeshBuilder and hands the result over with Take. A colour stays in force for the shapes after it
 * until the next Color call, so the order of calls matters. In the models y is up, the ground is
 * at 0 and animals face +z. Boxes are given by centre and full size, ellipsoids by centre and
 * radii.
 */
#include "engine/backend/desktop/meshes/FarmMeshes.h"

#include "engine/backend/desktop/meshes/MeshBuilder.h"

namespace engine {

namespace {

using glm::vec3;

const vec3 WOOD(0.62f, 0.42f, 0.24f);
const vec3 DARK_WOOD(0.45f, 0.29f, 0.16f);
const vec3 PINK(0.96f, 0.66f, 0.68f);
const vec3 BLACK(0.08f, 0.08f, 0.09f);
const vec3 WHITE(0.97f, 0.97f, 0.95f);

// Puts four legs at plus and minus the half sizes, standing on the ground. The lowest 15% is the
// hoof: a height of 0.6 gives a hoof up to 0.09. Leg and hoof share the same radius where they
// meet, so the joint shows no step.
void Legs(MeshBuilder& b, float halfWidth, float halfLength, float height, float radius,
          const vec3& color, const vec3& hoof) {
    for (const float x : {-halfWidth, halfWidth})
        for (const float z : {-halfLength, halfLength}) {
            b.Color(color).Cylinder({x, height * 0.15f, z}, {x, height, z}, radius, radius * 1.1f,
                                    6);
            b.Color(hoof).Cylinder({x, 0.0f, z}, {x, height * 0.15f, z}, radius * 1.05f, radius, 6);
        }
}

MeshData Cow() {
    MeshBuilder b;
    Legs(b, 0.24f, 0.5f, 0.6f, 0.08f, WHITE, BLACK);
    b.Color(WHITE).Ellipsoid({0, 0.88f, 0}, {0.38f, 0.34f, 0.72f}, 10);
    // The patches are ellipsoids sunk into the body and show only where they break its surface:
    // the first reaches x = 0.2 + 0.22 = 0.42, past the body's 0.38. A smaller one could vanish
    // inside.
    b.Color(BLACK, 1)
        .Ellipsoid({0.2f, 0.95f, 0.15f}, {0.22f, 0.22f, 0.28f}, 7)
        .Ellipsoid({-0.18f, 0.9f, -0.35f}, {0.24f, 0.25f, 0.26f}, 7)
        .Ellipsoid({0.12f, 1.1f, -0.2f}, {0.18f, 0.14f, 0.2f}, 6);
    b.Color(PINK).Ellipsoid({0, 0.55f, -0.25f}, {0.15f, 0.1f, 0.15f}, 6);
    b.Color(WHITE).TiltedBox({0, 1.12f, 0.78f}, {0.34f, 0.34f, 0.42f}, 0, 15);
    b.Color(PINK).Box({0, 1.0f, 1.0f}, {0.3f, 0.18f, 0.14f});
    b.Color(BLACK).Box({0, 1.22f, 0.99f}, {0.36f, 0.06f, 0.02f});  // eyes line
    // An end radius of 0 brings the horns to a point.
    b.Color(vec3(0.9f, 0.85f, 0.7f))
        .Cylinder({0.14f, 1.3f, 0.72f}, {0.26f, 1.44f, 0.7f}, 0.04f, 0.0f, 5)
        .Cylinder({-0.14f, 1.3f, 0.72f}, {-0.26f, 1.44f, 0.7f}, 0.04f, 0.0f, 5);
    b.Color(BLACK)
        .Box({0.24f, 1.22f, 0.68f}, {0.14f, 0.06f, 0.1f})
        .Box({-0.24f, 1.22f, 0.68f}, {0.14f, 0.06f, 0.1f});
    b.Color(WHITE).Cylinder({0, 0.95f, -0.7f}, {0, 0.5f, -0.82f}, 0.03f, 0.02f, 4);
    b.Color(BLACK).Ellipsoid({0, 0.47f, -0.83f}, {0.05f, 0.08f, 0.05f}, 5);
    return b.Take();
}

MeshData Sheep(bool black) {
    const vec3 wool = black ? vec3(0.2f, 0.2f, 0.22f) : vec3(0.95f, 0.93f, 0.86f);
    const vec3 face = black ? BLACK : vec3(0.25f, 0.22f, 0.2f);
    MeshBuilder b;
    Legs(b, 0.15f, 0.25f, 0.32f, 0.045f, face, BLACK);
    b.Color(wool);
    // These overlapping lumps make the fleece uneven. They reach x = 0.12 + 0.2 = 0.32, while the
    // larger ellipsoid that fills the middle stops at 0.27. The wool colour set above covers them
    // all.
    for (const vec3& c : {vec3(0, 0.55f, 0), vec3(0.1f, 0.62f, 0.18f), vec3(-0.1f, 0.62f, -0.16f),
                          vec3(0.12f, 0.58f, -0.2f), vec3(-0.12f, 0.6f, 0.16f), vec3(0, 0.7f, 0)})
        b.Ellipsoid(c, {0.2f, 0.18f, 0.2f}, 7);
    b.Ellipsoid({0, 0.55f, 0}, {0.27f, 0.22f, 0.36f}, 8);
    b.Color(face, 1).Ellipsoid({0, 0.66f, 0.42f}, {0.11f, 0.12f, 0.15f}, 7);
    b.Color(face, 1)
        .Box({0.13f, 0.7f, 0.38f}, {0.12f, 0.04f, 0.07f})
        .Box({-0.13f, 0.7f, 0.38f}, {0.12f, 0.04f, 0.07f});
    b.Color(wool).Ellipsoid({0, 0.77f, 0.36f}, {0.1f, 0.06f, 0.08f}, 6);
    return b.Take();
}

MeshData Camel() {
    const vec3 tan(0.82f, 0.66f, 0.42f);
    MeshBuilder b;
    Legs(b, 0.2f, 0.5f, 1.05f, 0.07f, tan, vec3(0.45f, 0.35f, 0.25f));
    b.Color(tan).Ellipsoid({0, 1.25f, 0}, {0.34f, 0.3f, 0.68f}, 10);
    // The hump's centre lies at the height of the back's top, 1.25 + 0.3 = 1.55, so its upper half
    // stands 0.3 above it. The slightly darker tan sets it off from the body.
    b.Color(tan * 0.92f).Ellipsoid({0, 1.55f, -0.1f}, {0.26f, 0.3f, 0.34f}, 8);
    b.Color(tan).Cylinder({0, 1.35f, 0.55f}, {0, 1.8f, 0.82f}, 0.13f, 0.1f, 7);
    b.Color(tan).Ellipsoid({0, 1.86f, 0.92f}, {0.13f, 0.13f, 0.24f}, 7);
    b.Color(tan * 0.7f).Box({0, 1.8f, 1.13f}, {0.16f, 0.08f, 0.06f});
    b.Color(BLACK).Box({0, 1.93f, 0.95f}, {0.27f, 0.04f, 0.04f});
    b.Color(tan).Cylinder({0, 1.2f, -0.66f}, {0, 0.85f, -0.74f}, 0.03f, 0.02f, 4);
    return b.Take();
}

// All cats share this shape and differ only in fur and collar colour, so a change of proportions
// here alters every kind of cat that Build offers.
MeshData Cat(const vec3& fur, const vec3& collar) {
    MeshBuilder b;
    Legs(b, 0.06f, 0.13f, 0.16f, 0.03f, fur, fur * 0.8f);
    b.Color(fur).Ellipsoid({0, 0.22f, 0}, {0.11f, 0.1f, 0.21f}, 8);
    b.Color(fur).Ellipsoid({0, 0.36f, 0.2f}, {0.11f, 0.1f, 0.1f}, 8);
    b.Color(fur)
        .Cylinder({0.06f, 0.42f, 0.2f}, {0.08f, 0.52f, 0.19f}, 0.035f, 0.0f, 4)
        .Cylinder({-0.06f, 0.42f, 0.2f}, {-0.08f, 0.52f, 0.19f}, 0.035f, 0.0f, 4);
    b.Color(vec3(0.98f, 0.96f, 0.92f)).Ellipsoid({0, 0.33f, 0.28f}, {0.06f, 0.04f, 0.04f}, 6);
    b.Color(vec3(0.1f, 0.35f, 0.15f)).Box({0, 0.385f, 0.29f}, {0.11f, 0.025f, 0.02f});
    b.Color(PINK).Box({0, 0.35f, 0.31f}, {0.025f, 0.02f, 0.01f});
    b.Color(collar, 1).Cylinder({0, 0.27f, 0.15f}, {0, 0.3f, 0.19f}, 0.085f, 0.085f, 8);
    b.Color(fur).Cylinder({0, 0.24f, -0.19f}, {0, 0.36f, -0.27f}, 0.025f, 0.025f, 5);
    // Starts at the point and radius where the lower part of the tail ends. Move both together, or
    // the tail breaks at the bend.
    b.Color(fur).Cylinder({0, 0.36f, -0.27f}, {0, 0.48f, -0.26f}, 0.025f, 0.018f, 5);
    return b.Take();
}

MeshData Dog() {
    const vec3 fur(0.6f, 0.4f, 0.22f);
    const vec3 ears(0.35f, 0.22f, 0.12f);
    MeshBuilder b;
    Legs(b, 0.1f, 0.22f, 0.3f, 0.04f, fur, ears);
    b.Color(fur).Ellipsoid({0, 0.38f, 0}, {0.14f, 0.13f, 0.3f}, 8);
    b.Color(fur).Ellipsoid({0, 0.55f, 0.3f}, {0.12f, 0.12f, 0.13f}, 8);
    b.Color(fur * 1.15f).Box({0, 0.5f, 0.44f}, {0.11f, 0.09f, 0.14f});
    // The muzzle ends at z = 0.44 + 0.07 = 0.51 and the nose at 0.525, so the nose stands out in
    // front instead of being buried.
    b.Color(BLACK).Box({0, 0.53f, 0.515f}, {0.05f, 0.04f, 0.02f});
    b.Color(ears)
        .TiltedBox({0.11f, 0.55f, 0.28f}, {0.04f, 0.16f, 0.08f}, 0, 10)
        .TiltedBox({-0.11f, 0.55f, 0.28f}, {0.04f, 0.16f, 0.08f}, 0, 10);
    b.Color(vec3(0.8f, 0.1f, 0.1f), 1).Cylinder({0, 0.46f, 0.2f}, {0, 0.5f, 0.24f}, 0.1f, 0.1f, 8);
    b.Color(fur).Cylinder({0, 0.44f, -0.28f}, {0, 0.6f, -0.4f}, 0.03f, 0.015f, 5);
    return b.Take();
}

MeshData Lizard() {
    const vec3 green(0.35f, 0.7f, 0.25f);
    MeshBuilder b;
    b.Color(green).Ellipsoid({0, 0.06f, 0.02f}, {0.06f, 0.04f, 0.14f}, 7);
    b.Color(green).Ellipsoid({0, 0.07f, 0.18f}, {0.045f, 0.035f, 0.06f}, 6);
    b.Color(green * 0.85f).Cylinder({0, 0.05f, -0.1f}, {0, 0.03f, -0.3f}, 0.035f, 0.0f, 5);
    // The legs splay outwards from the body to the ground, which the upright ones from Legs cannot
    // do. Here x is only a side, -1 or 1, that mirrors the offsets.
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-0.06f, 0.1f})
            b.Color(green * 0.8f)
                .Cylinder({x * 0.04f, 0.05f, z}, {x * 0.1f, 0.0f, z + 0.02f}, 0.015f, 0.012f, 4);
    b.Color(vec3(0.9f, 0.85f, 0.2f)).Box({0, 0.1f, 0.19f}, {0.07f, 0.015f, 0.015f});
    return b.Take();
}

MeshData Tractor() {
    const vec3 red(0.85f, 0.18f, 0.14f);
    const vec3 tyre(0.12f, 0.12f, 0.13f);
    const vec3 hub(0.95f, 0.8f, 0.2f);
    MeshBuilder b;
    b.Color(red).Box({0, 0.75f, 0.35f}, {0.9f, 0.6f, 1.6f});
    b.Color(red).Box({0, 1.2f, -0.45f}, {1.1f, 0.08f, 1.0f});
    b.Color(vec3(0.55f, 0.75f, 0.9f), 1).Box({0, 1.45f, -0.45f}, {0.95f, 0.5f, 0.85f});
    b.Color(red).Box({0, 1.74f, -0.45f}, {1.15f, 0.08f, 1.05f});
    b.Color(red).Box({0, 0.95f, -0.45f}, {1.0f, 0.5f, 0.9f});
    b.Color(vec3(0.2f, 0.2f, 0.2f))
        .Cylinder({0.25f, 1.05f, 0.85f}, {0.25f, 1.6f, 0.85f}, 0.05f, 0.05f, 6);
    for (const float x : {-0.62f, 0.62f}) {
        // A wheel's centre height equals its radius, 0.55 at the back and 0.32 at the front, so
        // the tyres just touch the ground. Change the two together.
        b.Color(tyre).Cylinder({x - 0.15f, 0.55f, -0.5f}, {x + 0.15f, 0.55f, -0.5f}, 0.55f, 0.55f,
                               12);
        // Scaling x moves the hub outwards on both sides: 0.62 * 1.27 is about 0.787, just beyond
        // the tyre's outer face at 0.62 + 0.15 = 0.77. The front hubs do the same, at about 0.725
        // against 0.72.
        b.Color(hub).Cylinder({x * 1.27f, 0.55f, -0.5f}, {x * 1.29f, 0.55f, -0.5f}, 0.25f, 0.25f,
                              10);
        b.Color(tyre).Cylinder({x - 0.1f, 0.32f, 0.85f}, {x + 0.1f, 0.32f, 0.85f}, 0.32f, 0.32f,
                               10);
        b.Color(hub).Cylinder({x * 1.17f, 0.32f, 0.85f}, {x * 1.19f, 0.32f, 0.85f}, 0.14f, 0.14f,
                              8);
    }
    // The lamps are centred 0.01 beyond the bonnet's front at 0.35 + 0.8 = 1.15, so their faces
    // stay visible.
    b.Color(vec3(0.95f, 0.95f, 0.7f))
        .Box({0.3f, 0.85f, 1.16f}, {0.15f, 0.1f, 0.02f})
        .Box({-0.3f, 0.85f, 1.16f}, {0.15f, 0.1f, 0.02f});
    return b.Take();
}

MeshData Gate() {
    MeshBuilder b;
    b.Color(WOOD);
    for (const float y : {0.25f, 0.75f}) b.Box({0, y, 0}, {2.0f, 0.12f, 0.08f});
    // The outer boards end at 0.95 + 0.05 = 1.0, flush with the ends of the rails, which are 2.0
    // long.
    for (const float x : {-0.95f, -0.32f, 0.32f, 0.95f}) b.Box({x, 0.5f, 0}, {0.1f, 1.0f, 0.08f});
    b.Color(DARK_WOOD).TiltedBox({-0.63f, 0.5f, 0.0f}, {0.08f, 0.7f, 0.06f}, 0, 0);
    // Sits on the front face of the last board: the board ends at z = 0.04, where this box begins.
    b.Color(vec3(0.6f, 0.6f, 0.62f), 1).Box({0.95f, 0.5f, 0.06f}, {0.12f, 0.08f, 0.04f});
    return b.Take();
}

MeshData Ham() {
    MeshBuilder b;
    b.Color(vec3(0.8f, 0.35f, 0.3f)).Ellipsoid({0, 0.12f, -0.04f}, {0.13f, 0.11f, 0.16f}, 8);
    // The paler cut end reaches z = -0.21, just past the meat's -0.2, so it shows as a cap.
    b.Color(vec3(0.95f, 0.6f, 0.55f)).Ellipsoid({0, 0.12f, -0.16f}, {0.09f, 0.08f, 0.05f}, 6);
    b.Color(vec3(0.98f, 0.94f, 0.86f), 1)
        .Cylinder({0, 0.12f, 0.1f}, {0, 0.14f, 0.2f}, 0.03f, 0.03f, 5)
        .Ellipsoid({0, 0.14f, 0.2f}, {0.045f, 0.045f, 0.03f}, 5);
    return b.Take();
}

const vec3 FENCE_WOOD(1.0f, 0.93f, 0.82f);

MeshData FencePost() {
    MeshBuilder b;
    // Pale wood: the fence's material gives the brown.
    b.Color(FENCE_WOOD).Box({0, 0.46f, 0}, {0.14f, 0.92f, 0.14f});
    // A four-sided point for the post. Its radius of 0.1 about matches the distance from the
    // post's centre to a corner, 0.07 * 1.41 = 0.099.
    b.Color(FENCE_WOOD * 0.8f).Cylinder({0, 0.92f, 0}, {0, 1.0f, 0}, 0.1f, 0.0f, 4);
    return b.Take();
}

MeshData House() {
    MeshBuilder b;
    b.Color(vec3(0.92f, 0.85f, 0.7f)).Box({0, 1.0f, 0}, {3.0f, 2.0f, 3.0f});
    const vec3 roof(0.7f, 0.2f, 0.15f);
    // A point within the roof, between the eaves at 1.95 and the ridge at 3.0, passed along with
    // each triangle. The two slopes list their corners in opposite turning directions, so corner
    // order alone does not tell which side faces out.
    const vec3 inside(0, 2.3f, 0);
    b.Color(roof, 1);
    // The eaves stand 0.15 out from the walls, 1.65 against 1.5, and start slightly below the wall
    // top at 2.0, which leaves no gap under the roof.
    const vec3 l0(-1.65f, 1.95f, -1.65f), l1(-1.65f, 1.95f, 1.65f), r0(1.65f, 1.95f, -1.65f),
        r1(1.65f, 1.95f, 1.65f), t0(0, 3.0f, -1.65f), t1(0, 3.0f, 1.65f);
    // Each slope is a rectangle split into two triangles along the diagonal from l0 to t1.
    b.Triangle(l0, l1, t1, inside).Triangle(l0, t1, t0, inside);
    b.Triangle(r0, r1, t1, inside).Triangle(r0, t1, t0, inside);
    b.Color(vec3(0.92f, 0.85f, 0.7f)).Triangle(l0, r0, t0, inside).Triangle(l1, r1, t1, inside);
    // The door is centred 0.01 in front of the wall at z = 1.5, so its face does not coincide with
    // the wall's and flicker. The window uses the same offset.
    b.Color(DARK_WOOD).Box({0, 0.6f, 1.51f}, {0.7f, 1.2f, 0.04f});
    b.Color(vec3(0.6f, 0.8f, 0.95f)).Box({0.9f, 1.3f, 1.51f}, {0.5f, 0.5f, 0.04f});
    return b.Take();
}

}  // namespace

// Builds the mesh anew on every call and returns it by value.
MeshData FarmMeshes::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cow:
            return Cow();
        case MeshKind::Sheep:
            return Sheep(false);
        case MeshKind::BlackSheep:
            return Sheep(true);
        case MeshKind::Camel:
            return Camel();
        case MeshKind::Cat:
            return Cat({0.96f, 0.6f, 0.22f}, {0.2f, 0.45f, 0.95f});
        case MeshKind::RivalCat:
            return Cat({0.32f, 0.33f, 0.4f}, {0.9f, 0.15f, 0.15f});
        case MeshKind::FemaleCat:
            return Cat({0.98f, 0.88f, 0.92f}, {0.95f, 0.35f, 0.65f});
        case MeshKind::Dog:
            return Dog();
        case MeshKind::Lizard:
            return Lizard();
        case MeshKind::Tractor:
            return Tractor();
        case MeshKind::Gate:
            return Gate();
        case MeshKind::Ham:
            return Ham();
        case MeshKind::FencePost:
            return FencePost();
        case MeshKind::FenceRail: {
            MeshBuilder b;
            // Two rails between posts standing on the ground at the rail's origin.
            b.Color(FENCE_WOOD).Box({0, 0.42f, 0}, {0.07f, 0.11f, 1.0f});
            return b.Box({0, 0.8f, 0}, {0.07f, 0.11f, 1.0f}).Take();
        }
        case MeshKind::WalkMarker: {
            MeshBuilder b;
            // Raised 0.01 so the flat ring does not lie in the same plane as ground at height 0.
            return b.Color(vec3(1.0f, 0.85f, 0.2f)).Ring({0, 0.01f, 0}, 0.18f, 0.3f).Take();
        }
        case MeshKind::House:
            return House();
        case MeshKind::Region: {
            MeshBuilder b;
            // Unlike the cube, this slab rests on the ground: it runs from 0 to 0.1 in height and
            // is one unit wide and long.
            return b.Color(vec3(1.0f)).Box({0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}).Take();
        }
        case MeshKind::Cube: {
            MeshBuilder b;
            return b.Color(vec3(1.0f)).Box({0, 0, 0}, {1, 1, 1}).Take();
        }
        case MeshKind::Sphere: {
            MeshBuilder b;
            // A radius of 0.5 makes the sphere fit exactly inside the unit cube above.
            return b.Color(vec3(1.0f)).Ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 14).Take();
        }
        case MeshKind::Quad:
        case MeshKind::Billboard: {
            MeshBuilder b;
            return b.Color(vec3(1.0f)).Quad({0, 0, 0}, {1, 1}).Take();
        }
    }
    // Reached by a kind with no case above, which gets a default MeshData. Leaving out a default
    // case lets compilers warn when a new kind is not handled.
    return {};
}

// This list is separate from the one in Build, and a kind not named here counts as no character. A
// new animal therefore needs an entry in both. The tractor and the ham count as characters too.
bool FarmMeshes::IsCharacter(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cow:
        case MeshKind::Sheep:
        case MeshKind::BlackSheep:
        case MeshKind::Camel:
        case MeshKind::Cat:
        case MeshKind::RivalCat:
        case MeshKind::FemaleCat:
        case MeshKind::Dog:
        case MeshKind::Lizard:
        case MeshKind::Tractor:
        case MeshKind::Ham:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
