/*
 * Builds the levels map's geometry from boxes and triangles and puts it into the mesh library
 * under the map_mesh names. Each builder fills its own MeshBuilder and hands the result over with
 * Take, so the builders share only constants. RegisterMapMeshes stores the builders instead of
 * calling them, each with bounds written out by hand, so a change to a shape must be carried over
 * to its bounds. Walls, roof and door are modelled in one common house space standing on y = 0;
 * chimney, windows, frame bar and digits have origins of their own.
 */
#include "content/meshes/MapMeshes.h"

#include <cmath>

#include "content/LevelsMenuParts/MapLayout.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

namespace content {

namespace {
using glm::vec3;

// Pale, so that the part's material gives the colour.
const vec3 PALE(0.95f);

// 1.2 deep (x) and 2 wide (z): a cat pacing 1.2 in front of a house's
// middle walks past its door.
engine::MeshData Walls() {
    engine::MeshBuilder b;
    b.Color(PALE).Box({0, 0.8f, 0}, {1.2f, 1.6f, 2.0f});
    // A darker plinth in the second part, reaching 0.05 beyond the walls on each side.
    b.Color(PALE * 0.8f, 1).Box({0, 0.06f, 0}, {1.3f, 0.12f, 2.1f});
    return b.Take();
}

// A gable roof, its ridge along z: the slope facing the road (-x) is the
// first part, the back slope and the two gables the second.
engine::MeshData Roof() {
    constexpr float RISE = 0.55f, HALF = 0.75f, EAVE = 1.6f, LENGTH = 2.3f;
    // With these numbers the slope is about 0.93 long and leans about 36 degrees, running from the
    // wall tops at 1.6 up to a ridge at 2.15.
    const float slope = std::sqrt(RISE * RISE + HALF * HALF);
    const float angle = glm::degrees(std::atan2(RISE, HALF));
    engine::MeshBuilder b;
    // The yaw of 90 lays LENGTH along z, and the tilts of the two slabs have opposite signs so
    // that they lean together at the ridge.
    b.Color(PALE).TiltedBox({-HALF * 0.5f, EAVE + RISE * 0.5f, 0}, {LENGTH, 0.1f, slope}, 90.0f,
                            -angle);
    b.Color(PALE, 1).TiltedBox({HALF * 0.5f, EAVE + RISE * 0.5f, 0}, {LENGTH, 0.1f, slope}, 90.0f,
                               angle);
    // The gables stand 0.01 inside the end walls' faces at z = -1 and 1, and stop 0.05 short of
    // the ridge to stay under the slabs.
    for (const float z : {-0.99f, 0.99f})
        b.Triangle({-0.6f, EAVE, z}, {0.6f, EAVE, z}, {0.0f, EAVE + RISE - 0.05f, z},
                   {0.0f, EAVE + 0.2f, 0.0f});
    return b.Take();
}

engine::MeshData Door() {
    engine::MeshBuilder b;
    // Centred on the front wall's face at x = -0.6, so half its thickness, 0.03, stands out from
    // the wall.
    b.Color(PALE).Box({-0.6f, 0.45f, 0}, {0.06f, 0.9f, 0.5f});
    b.Color(PALE * 0.6f, 1).Box({-0.64f, 0.45f, -0.16f}, {0.04f, 0.06f, 0.06f});
    return b.Take();
}

engine::MeshData Chimney() {
    engine::MeshBuilder b;
    // The origin is at the chimney's foot, so it is placed by the point where it stands.
    b.Color(PALE).Box({0, 0.25f, 0}, {0.25f, 0.5f, 0.25f});
    b.Color(PALE * 0.7f, 1).Box({0, 0.52f, 0}, {0.32f, 0.06f, 0.32f});
    return b.Take();
}

engine::MeshData Window() {
    engine::MeshBuilder b;
    b.Color(PALE).Box({0, 0, 0}, {0.04f, 0.36f, 0.36f});
    return b.Take();
}

engine::MeshData WideWindow() {
    engine::MeshBuilder b;
    b.Color(PALE).Box({0, 0, 0}, {0.5f, 0.36f, 0.04f});
    // The sill's top, -0.21 + 0.03, meets the pane's lower edge at -0.18; it juts out towards +z.
    b.Color(PALE * 0.8f, 1).Box({0, -0.21f, 0.02f}, {0.6f, 0.06f, 0.08f});
    return b.Take();
}

// One bar of a window's frame, 0.44 long along y.
engine::MeshData Frame() {
    engine::MeshBuilder b;
    b.Color(PALE).Box({0, 0, 0}, {0.06f, 0.44f, 0.06f});
    return b.Take();
}

// Which of the seven segments (a top, b upper right, c lower right, d
// bottom, e lower left, f upper left, g middle) each digit lights.
constexpr const char* SEGMENTS[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                      "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};

// Seen from -x, screen right is -z.
engine::MeshData DigitMesh(int digit) {
    const vec3 across(0.04f, 0.05f, 0.2f);
    const vec3 upright(0.04f, 0.2f, 0.05f);
    engine::MeshBuilder b;
    b.Color(PALE);
    // The digit must be 0 to 9, the range of SEGMENTS. A 1 is "bc", both uprights at z = -0.1, so
    // it stands at the right of its cell, not in the middle.
    for (const char* s = SEGMENTS[digit]; *s; ++s) {
        switch (*s) {
            case 'a':
                b.Box({0, 0.4f, 0}, across);
                break;
            case 'g':
                b.Box({0, 0.2f, 0}, across);
                break;
            case 'd':
                b.Box({0, 0.0f, 0}, across);
                break;
            case 'b':
                b.Box({0, 0.3f, -0.1f}, upright);
                break;
            case 'c':
                b.Box({0, 0.1f, -0.1f}, upright);
                break;
            case 'e':
                b.Box({0, 0.1f, 0.1f}, upright);
                break;
            case 'f':
                b.Box({0, 0.3f, 0.1f}, upright);
                break;
            default:
                break;
        }
    }
    return b.Take();
}

// The road as boxes turned along its course, one per short stretch.
engine::MeshData Road() {
    const vec3 dust(0.78f, 0.68f, 0.5f);
    engine::MeshBuilder b;
    b.Color(dust);
    const float step = 2.0f;
    const float end = map_layout::FIRST_HOUSE_X +
                      map_layout::HOUSE_SPACING * (map_layout::HOUSE_COUNT - 1) + 12.0f;
    for (float x = -12.0f; x < end; x += step) {
        const float z0 = map_layout::RoadZ(x), z1 = map_layout::RoadZ(x + step);
        // Where the road runs straight along x, z1 - z0 is 0 and the yaw is 90, which turns the
        // box's long z side onto x.
        const float yaw = glm::degrees(std::atan2(step, z1 - z0));
        // The extra 0.2 makes neighbouring boxes overlap, covering the gap that would open between
        // them at a bend.
        const float length = std::sqrt(step * step + (z1 - z0) * (z1 - z0)) + 0.2f;
        b.TiltedBox({x + step * 0.5f, 0.02f, 0.5f * (z0 + z1)},
                    {map_layout::ROAD_WIDTH, 0.04f, length}, yaw, 0.0f);
    }
    return b.Take();
}

engine::MeshData Meadow() {
    engine::MeshBuilder b;
    // A unit square whose top is at y = 0, so scaling it leaves the surface at ground height.
    b.Color(vec3(0.42f, 0.7f, 0.32f)).Box({0, -0.05f, 0}, {1.0f, 0.1f, 1.0f});
    return b.Take();
}
}  // namespace

std::string map_mesh::Digit(int digit) {
    return "mapDigit" + std::to_string(digit);
}

void RegisterMapMeshes() {
    using engine::Bounds;
    using engine::MeshLibrary;
    // The auto parameter takes both the plain functions and the digits' capturing lambda.
    const auto plain = [](auto build, vec3 center, vec3 size) {
        return engine::MeshEntry{.build = build, .localBounds = Bounds(center, size)};
    };
    MeshLibrary::Register(map_mesh::WALLS, plain(Walls, {0, 0.8f, 0}, {1.3f, 1.6f, 2.1f}));
    MeshLibrary::Register(map_mesh::ROOF, plain(Roof, {0, 1.9f, 0}, {1.7f, 0.7f, 2.3f}));
    MeshLibrary::Register(map_mesh::DOOR, plain(Door, {-0.6f, 0.45f, 0}, {0.1f, 0.9f, 0.5f}));
    MeshLibrary::Register(map_mesh::CHIMNEY, plain(Chimney, {0, 0.3f, 0}, {0.32f, 0.6f, 0.32f}));
    MeshLibrary::Register(map_mesh::WINDOW, plain(Window, {0, 0, 0}, {0.04f, 0.36f, 0.36f}));
    MeshLibrary::Register(map_mesh::WIDE_WINDOW,
                          plain(WideWindow, {0, -0.05f, 0}, {0.6f, 0.46f, 0.1f}));
    MeshLibrary::Register(map_mesh::FRAME, plain(Frame, {0, 0, 0}, {0.06f, 0.44f, 0.06f}));
    // The lambda is stored and outlives the loop, so it captures the digit by value.
    for (int digit = 0; digit <= 9; ++digit)
        MeshLibrary::Register(map_mesh::Digit(digit), plain([digit] { return DigitMesh(digit); },
                                                            {0, 0.2f, 0}, {0.04f, 0.45f, 0.25f}));
    const float length = map_layout::HOUSE_SPACING * map_layout::HOUSE_COUNT + 30.0f;
    // Starts at x = -12 like the road itself: if spacing times count were 100, length would be 130
    // and the box would span -12 to 118. The z band, 19 to 31, is fixed and does not follow RoadZ.
    MeshLibrary::Register(map_mesh::ROAD, {.build = Road,
                                           .localBounds = Bounds({length * 0.5f - 12.0f, 0, 25.0f},
                                                                 {length, 0.1f, 12.0f})});
    MeshLibrary::Register(
        map_mesh::MEADOW,
        {.build = Meadow, .localBounds = Bounds({0, -0.05f, 0}, {1, 0.1f, 1}), .isGround = true});
}

}  // namespace content
