/*
 * Models each animal from a few ellipsoids, boxes and cylinders placed by hand in a MeshBuilder. A
 * Color call sets the colour, and optionally the mesh part, for the shapes that follow it, and
 * Take hands over the finished mesh. The four-legged walkers share Legs and then add body, head
 * and tail; the lizard makes its own splayed legs. Shapes overlap freely instead of being joined,
 * so moving one can open a gap or bury a detail.
 */
#include "content/meshes/AnimalMeshes.h"

#include "engine/render/MeshBuilder.h"

namespace content::animal_meshes {

namespace {

using glm::vec3;

const vec3 PINK(0.96f, 0.66f, 0.68f);
const vec3 BLACK(0.08f, 0.08f, 0.09f);
const vec3 WHITE(0.97f, 0.97f, 0.95f);

// Puts four legs at the corners of a rectangle centred on the origin, feet at y = 0. The builder
// is left on the hoof colour, so callers must set a colour before adding their next shape.
void Legs(engine::MeshBuilder& b, float halfWidth, float halfLength, float height, float radius,
          const vec3& color, const vec3& hoof) {
    for (const float x : {-halfWidth, halfWidth})
        for (const float z : {-halfLength, halfLength}) {
            // The lowest 15% is hoof: for the cow's height of 0.6 it reaches 0.09 and the leg goes
            // on from there. Both have the same radius where they meet, so there is no step.
            b.Color(color).Cylinder({x, height * 0.15f, z}, {x, height, z}, radius, radius * 1.1f,
                                    6);
            b.Color(hoof).Cylinder({x, 0.0f, z}, {x, height * 0.15f, z}, radius * 1.05f, radius, 6);
        }
}

}  // namespace

engine::MeshData Cow() {
    engine::MeshBuilder b;
    Legs(b, 0.24f, 0.5f, 0.6f, 0.08f, WHITE, BLACK);
    b.Color(WHITE).Ellipsoid({0, 0.88f, 0}, {0.38f, 0.34f, 0.72f}, 10);
    // The patches are ellipsoids sunk into the body that show only where they bulge out. The first
    // reaches x = 0.42 while the body is 0.38 at its widest; smaller radii would make it vanish
    // inside. They go into part 1, apart from the white body.
    b.Color(BLACK, 1)
        .Ellipsoid({0.2f, 0.95f, 0.15f}, {0.22f, 0.22f, 0.28f}, 7)
        .Ellipsoid({-0.18f, 0.9f, -0.35f}, {0.24f, 0.25f, 0.26f}, 7)
        .Ellipsoid({0.12f, 1.1f, -0.2f}, {0.18f, 0.14f, 0.2f}, 6);
    b.Color(PINK).Ellipsoid({0, 0.55f, -0.25f}, {0.15f, 0.1f, 0.15f}, 6);
    b.Color(WHITE).TiltedBox({0, 1.12f, 0.78f}, {0.34f, 0.34f, 0.42f}, 0, 15);
    b.Color(PINK).Box({0, 1.0f, 1.0f}, {0.3f, 0.18f, 0.14f});
    b.Color(BLACK).Box({0, 1.22f, 0.99f}, {0.36f, 0.06f, 0.02f});  // eyes line
    // An end radius of 0 turns a cylinder into a cone, here a horn.
    b.Color(vec3(0.9f, 0.85f, 0.7f))
        .Cylinder({0.14f, 1.3f, 0.72f}, {0.26f, 1.44f, 0.7f}, 0.04f, 0.0f, 5)
        .Cylinder({-0.14f, 1.3f, 0.72f}, {-0.26f, 1.44f, 0.7f}, 0.04f, 0.0f, 5);
    b.Color(BLACK)
        .Box({0.24f, 1.22f, 0.68f}, {0.14f, 0.06f, 0.1f})
        .Box({-0.24f, 1.22f, 0.68f}, {0.14f, 0.06f, 0.1f});
    b.Color(WHITE).Cylinder({0, 0.95f, -0.7f}, {0, 0.5f, -0.82f}, 0.03f, 0.02f, 4);
    // The tuft reaches up to y = 0.55 and so encloses the tail's end at 0.5.
    b.Color(BLACK).Ellipsoid({0, 0.47f, -0.83f}, {0.05f, 0.08f, 0.05f}, 5);
    return b.Take();
}

// The flag changes only the wool and face colours; both sheep have the same shape.
engine::MeshData Sheep(bool black) {
    const vec3 wool = black ? vec3(0.2f, 0.2f, 0.22f) : vec3(0.95f, 0.93f, 0.86f);
    const vec3 face = black ? BLACK : vec3(0.25f, 0.22f, 0.2f);
    engine::MeshBuilder b;
    Legs(b, 0.15f, 0.25f, 0.32f, 0.045f, face, BLACK);
    // Stays in force for the six puffs and for the larger core that fills the space between them.
    b.Color(wool);
    for (const vec3& c : {vec3(0, 0.55f, 0), vec3(0.1f, 0.62f, 0.18f), vec3(-0.1f, 0.62f, -0.16f),
                          vec3(0.12f, 0.58f, -0.2f), vec3(-0.12f, 0.6f, 0.16f), vec3(0, 0.7f, 0)})
        b.Ellipsoid(c, {0.2f, 0.18f, 0.2f}, 7);
    b.Ellipsoid({0, 0.55f, 0}, {0.27f, 0.22f, 0.36f}, 8);
    // Face and ears go into part 1, so the wool of part 0 can be given a material separately.
    b.Color(face, 1).Ellipsoid({0, 0.66f, 0.42f}, {0.11f, 0.12f, 0.15f}, 7);
    b.Color(face, 1)
        .Box({0.13f, 0.7f, 0.38f}, {0.12f, 0.04f, 0.07f})
        .Box({-0.13f, 0.7f, 0.38f}, {0.12f, 0.04f, 0.07f});
    b.Color(wool).Ellipsoid({0, 0.77f, 0.36f}, {0.1f, 0.06f, 0.08f}, 6);
    return b.Take();
}

engine::MeshData Camel() {
    const vec3 tan(0.82f, 0.66f, 0.42f);
    engine::MeshBuilder b;
    Legs(b, 0.2f, 0.5f, 1.05f, 0.07f, tan, vec3(0.45f, 0.35f, 0.25f));
    b.Color(tan).Ellipsoid({0, 1.25f, 0}, {0.34f, 0.3f, 0.68f}, 10);
    // Centred at y = 1.55, exactly the top of the body, so the upper half stands out as the hump.
    // The factor 0.92 darkens the coat colour without changing its hue.
    b.Color(tan * 0.92f).Ellipsoid({0, 1.55f, -0.1f}, {0.26f, 0.3f, 0.34f}, 8);
    // The neck ends inside the head's ellipsoid, which hides the open joint; moving the head means
    // moving this end too.
    b.Color(tan).Cylinder({0, 1.35f, 0.55f}, {0, 1.8f, 0.82f}, 0.13f, 0.1f, 7);
    b.Color(tan).Ellipsoid({0, 1.86f, 0.92f}, {0.13f, 0.13f, 0.24f}, 7);
    b.Color(tan * 0.7f).Box({0, 1.8f, 1.13f}, {0.16f, 0.08f, 0.06f});
    b.Color(BLACK).Box({0, 1.93f, 0.95f}, {0.27f, 0.04f, 0.04f});
    b.Color(tan).Cylinder({0, 1.2f, -0.66f}, {0, 0.85f, -0.74f}, 0.03f, 0.02f, 4);
    return b.Take();
}

// One shape serves every cat, and only fur and collar vary. The paws are the fur colour at 80%, so
// they follow it.
engine::MeshData Cat(const vec3& fur, const vec3& collar) {
    engine::MeshBuilder b;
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
    // The tail bends where its two pieces meet: both use the point (0, 0.36, -0.27) and radius
    // 0.025 there, and must keep sharing them.
    b.Color(fur).Cylinder({0, 0.24f, -0.19f}, {0, 0.36f, -0.27f}, 0.025f, 0.025f, 5);
    b.Color(fur).Cylinder({0, 0.36f, -0.27f}, {0, 0.48f, -0.26f}, 0.025f, 0.018f, 5);
    return b.Take();
}

engine::MeshData Dog() {
    const vec3 fur(0.6f, 0.4f, 0.22f);
    const vec3 ears(0.35f, 0.22f, 0.12f);
    engine::MeshBuilder b;
    Legs(b, 0.1f, 0.22f, 0.3f, 0.04f, fur, ears);
    b.Color(fur).Ellipsoid({0, 0.38f, 0}, {0.14f, 0.13f, 0.3f}, 8);
    b.Color(fur).Ellipsoid({0, 0.55f, 0.3f}, {0.12f, 0.12f, 0.13f}, 8);
    // The muzzle is lightened by 1.15, which takes red from 0.6 to 0.69; a much paler coat would
    // push a channel past 1.
    b.Color(fur * 1.15f).Box({0, 0.5f, 0.44f}, {0.11f, 0.09f, 0.14f});
    b.Color(BLACK).Box({0, 0.53f, 0.515f}, {0.05f, 0.04f, 0.02f});
    b.Color(ears)
        .TiltedBox({0.11f, 0.55f, 0.28f}, {0.04f, 0.16f, 0.08f}, 0, 10)
        .TiltedBox({-0.11f, 0.55f, 0.28f}, {0.04f, 0.16f, 0.08f}, 0, 10);
    // Like the cat's, the dog's collar is in part 1.
    b.Color(vec3(0.8f, 0.1f, 0.1f), 1).Cylinder({0, 0.46f, 0.2f}, {0, 0.5f, 0.24f}, 0.1f, 0.1f, 8);
    b.Color(fur).Cylinder({0, 0.44f, -0.28f}, {0, 0.6f, -0.4f}, 0.03f, 0.015f, 5);
    return b.Take();
}

engine::MeshData Lizard() {
    const vec3 green(0.35f, 0.7f, 0.25f);
    engine::MeshBuilder b;
    b.Color(green).Ellipsoid({0, 0.06f, 0.02f}, {0.06f, 0.04f, 0.14f}, 7);
    b.Color(green).Ellipsoid({0, 0.07f, 0.18f}, {0.045f, 0.035f, 0.06f}, 6);
    b.Color(green * 0.85f).Cylinder({0, 0.05f, -0.1f}, {0, 0.03f, -0.3f}, 0.035f, 0.0f, 5);
    // Here x is only a side, -1 or 1. Each leg runs from 0.04 out at the body to 0.1 out on the
    // ground, with its foot 0.02 further forward.
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-0.06f, 0.1f})
            b.Color(green * 0.8f)
                .Cylinder({x * 0.04f, 0.05f, z}, {x * 0.1f, 0.0f, z + 0.02f}, 0.015f, 0.012f, 4);
    b.Color(vec3(0.9f, 0.85f, 0.2f)).Box({0, 0.1f, 0.19f}, {0.07f, 0.015f, 0.015f});
    return b.Take();
}

}  // namespace content::animal_meshes
