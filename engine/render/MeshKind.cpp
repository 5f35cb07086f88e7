/*
 * Answers questions about a mesh kind from one constant table that pairs it with its content name
 * and its box. Lookups scan the table row by row, by kind through Info or by name directly, so
 * they do not depend on row order, but a new kind needs a row of its own.
 */
#include "engine/render/MeshKind.h"

#include <array>
#include <utility>

namespace engine {

namespace {

struct KindInfo {
    MeshKind kind;
    std::string_view name;
    glm::vec3 center;
    // Full extents, not half: the cow's centre at y 0.7 and height of 1.4 span 0 to 1.4.
    glm::vec3 size;
};

// Sizes in metres of the shapes the renderer builds; animals stand on y = 0
// and face +Z.
constexpr std::array<KindInfo, 21> KINDS = {{
    {MeshKind::Cow, "cow", {0, 0.7f, 0}, {0.8f, 1.4f, 1.8f}},
    {MeshKind::Sheep, "sheep", {0, 0.45f, 0}, {0.6f, 0.9f, 1.0f}},
    {MeshKind::BlackSheep, "blackSheep", {0, 0.45f, 0}, {0.6f, 0.9f, 1.0f}},
    {MeshKind::Camel, "camel", {0, 1.0f, 0}, {0.8f, 2.0f, 2.0f}},
    {MeshKind::Cat, "cat", {0, 0.25f, 0}, {0.3f, 0.5f, 0.6f}},
    {MeshKind::RivalCat, "rivalCat", {0, 0.25f, 0}, {0.3f, 0.5f, 0.6f}},
    {MeshKind::Dog, "dog", {0, 0.35f, 0}, {0.4f, 0.7f, 0.9f}},
    {MeshKind::Lizard, "lizard", {0, 0.08f, 0}, {0.2f, 0.16f, 0.6f}},
    {MeshKind::FemaleCat, "femaleCat", {0, 0.25f, 0}, {0.3f, 0.5f, 0.6f}},
    {MeshKind::Tractor, "tractor", {0, 0.9f, 0}, {1.6f, 1.8f, 2.6f}},
    {MeshKind::Gate, "gate", {0, 0.5f, 0}, {2.0f, 1.0f, 0.1f}},
    {MeshKind::Ham, "ham", {0, 0.12f, 0}, {0.3f, 0.24f, 0.4f}},
    {MeshKind::FencePost, "fencePost", {0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}},
    {MeshKind::FenceRail, "fenceRail", {0, 0, 0}, {0.06f, 0.1f, 1.0f}},
    {MeshKind::WalkMarker, "walkMarker", {0, 0, 0}, {0.6f, 0.02f, 0.6f}},
    {MeshKind::House, "house", {0, 1.5f, 0}, {3.0f, 3.0f, 3.0f}},
    {MeshKind::Region, "region", {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}},
    {MeshKind::Cube, "cube", {0, 0, 0}, {1.0f, 1.0f, 1.0f}},
    {MeshKind::Sphere, "sphere", {0, 0, 0}, {1.0f, 1.0f, 1.0f}},
    {MeshKind::Quad, "quad", {0, 0, 0}, {1.0f, 1.0f, 0.0f}},
    {MeshKind::Billboard, "billboard", {0, 0, 0}, {1.0f, 1.0f, 0.0f}},
}};

const KindInfo& Info(MeshKind kind) {
    for (const KindInfo& info : KINDS)
        if (info.kind == kind) return info;
    // The index is the cube's place counting from 0, so adding or removing a row above it must
    // change this number.
    return KINDS[17];  // cube: unreachable for a valid enum value
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view MeshKindName(MeshKind kind) {
    return Info(kind).name;
}

// The match is exact and case-sensitive, so "blacksheep" finds nothing.
std::optional<MeshKind> MeshKindFromName(std::string_view name) {
    for (const KindInfo& info : KINDS)
        if (info.name == name) return info.kind;
    return std::nullopt;
}

Bounds MeshKindLocalBounds(MeshKind kind) {
    const KindInfo& info = Info(kind);
    return Bounds(info.center, info.size);
}

}  // namespace engine
