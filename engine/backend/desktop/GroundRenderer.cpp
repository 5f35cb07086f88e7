#include "engine/backend/desktop/GroundRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/backend/desktop/SceneLighting.h"
#include "engine/backend/desktop/SceneShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The meadow: 80 tiles of 3 m a side each way (the shader's tile grid), a
// little below y = 0 so ground the scene brings wins.
constexpr float MEADOW_HALF_EXTENT = 120.0f;
constexpr float MEADOW_DEPTH = 0.02f;
// How far inside a field's edge the meadow's hole stops: the field hides
// the overlap, and no gap opens under a raised edge.
constexpr float HOLE_INSET = 2.0f;

// At most this many cells along a side; a finer field is drawn coarser.
constexpr int MAX_TERRAIN_CELLS = 256;
const std::string FAR_EAST_LOOK = "farEast";

unsigned CellHash(int x, int z) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Distance from a point to the nearest of two winding paths across the field.
float PathDistance(const glm::vec2& p, const glm::vec2& centre, const glm::vec2& size) {
    const glm::vec2 q = p - centre;
    const float alongX = std::abs(q.y - size.y * 0.12f - 3.0f * std::sin(q.x * 0.13f));
    const float alongZ = std::abs(q.x + size.x * 0.18f - 2.5f * std::sin(q.y * 0.11f + 1.0f));
    return std::min(alongX, alongZ);
}

// The grass of a cell: the look's green, patchy at two scales, a little
// lighter on rises; the far east has warmer grass and sandy paths.
glm::vec3 GroundColor(const std::string& look, const glm::vec2& p, const glm::vec2& centre,
                      const glm::vec2& size, float rise, unsigned hash) {
    const bool farEast = look == FAR_EAST_LOOK;
    const glm::vec3 grass =
        farEast ? glm::vec3(0.55f, 0.67f, 0.30f) : glm::vec3(0.36f, 0.64f, 0.25f);
    const glm::vec3 dry = farEast ? glm::vec3(0.66f, 0.68f, 0.34f) : glm::vec3(0.47f, 0.70f, 0.28f);
    const float patch = 0.5f + 0.5f * std::sin(p.x * 0.23f + 0.7f) * std::sin(p.y * 0.19f);
    glm::vec3 color = glm::mix(grass, dry, 0.45f * patch);
    color *= 0.975f + 0.035f * static_cast<float>(hash % 101) / 100.0f;
    color *= 1.0f + std::clamp(rise, -1.0f, 2.0f) * 0.04f;
    if (farEast) {
        const float path = PathDistance(p, centre, size);
        if (path < 1.4f)
            color = glm::mix(glm::vec3(0.80f, 0.70f, 0.50f), color, path / 1.4f * 0.4f);
    }
    return color;
}

// The sample indices a grid keeps along a side of `resolution` samples: every
// `step`-th and the last.
std::vector<int> GridSamples(int resolution, int step) {
    std::vector<int> samples;
    for (int i = 0; i < resolution - 1; i += step) samples.push_back(i);
    samples.push_back(resolution - 1);
    return samples;
}

// The field as a grid in its own space plus `offset`: its corners, two
// triangles a cell, and a colour a cell.
struct FieldGrid {
    std::vector<glm::vec3> corners;
    std::vector<std::uint32_t> indices;
    std::vector<glm::vec3> cellColors;
    glm::ivec2 cellCount{0};
    glm::vec2 cellOrigin{0.0f};
    glm::vec2 cellSize{1.0f};
};

FieldGrid BuildFieldGrid(const HeightField& field, const glm::vec3& offset,
                         const std::string& look) {
    FieldGrid grid;
    const int resX = field.GetResolutionX(), resZ = field.GetResolutionZ();
    if (resX < 2 || resZ < 2) return grid;
    const int step =
        std::max(1, (std::max(resX, resZ) + MAX_TERRAIN_CELLS - 1) / MAX_TERRAIN_CELLS);
    const std::vector<int> xs = GridSamples(resX, step), zs = GridSamples(resZ, step);
    const glm::vec3 origin = field.GetOrigin();
    const glm::vec2 size = field.GetSize();
    const glm::vec2 centre(origin.x + size.x * 0.5f, origin.z + size.y * 0.5f);
    const float base = field.GetMinHeight();
    const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
    const auto corner = [&](int i, int j) { return grid.corners[j * nx + i]; };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
            grid.corners.push_back(offset + glm::vec3(origin.x + xs[i] * field.GetCellSizeX(),
                                                      origin.y + field.GetSample(xs[i], zs[j]),
                                                      origin.z + zs[j] * field.GetCellSizeZ()));
    grid.cellCount = {nx - 1, nz - 1};
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const auto a = static_cast<std::uint32_t>(j * nx + i);
            const std::uint32_t bx = a + 1, bz = a + static_cast<std::uint32_t>(nx), c = bz + 1;
            // The first corner last: it names the cell (GL's provoking corner).
            grid.indices.insert(grid.indices.end(), {bz, c, a, c, bx, a});
            const glm::vec3 middle = (corner(i, j) + corner(i + 1, j + 1)) * 0.5f;
            grid.cellColors.push_back(GroundColor(look, {middle.x - offset.x, middle.z - offset.z},
                                                  centre, size, middle.y - offset.y - base,
                                                  CellHash(xs[i], zs[j])));
        }
    grid.cellOrigin = glm::vec2(offset.x + origin.x, offset.z + origin.z);
    grid.cellSize =
        glm::vec2(field.GetCellSizeX(), field.GetCellSizeZ()) * static_cast<float>(step);
    return grid;
}

// The look a terrain's ground quad carries; empty when it has none.
std::string TerrainLook(const TerrainCollider& terrain) {
    for (const MeshRenderer* r : terrain.GetGameObject().GetComponentsInChildren<MeshRenderer>())
        if (r->GetMeshName() == MeshLibrary::QUAD)
            if (const auto material = r->GetSharedMaterial()) return material->GetName();
    return {};
}

// The meadow's square about `centre` less the hole's rectangle, as up to
// four strips.
GpuMesh BuildMeadow(const glm::vec3& centre, const glm::vec2& hole) {
    std::vector<glm::vec3> corners;
    std::vector<std::uint32_t> indices;
    const auto strip = [&](float x0, float z0, float x1, float z1) {
        if (x1 <= x0 || z1 <= z0) return;
        const auto first = static_cast<std::uint32_t>(corners.size());
        for (const glm::vec2 p :
             {glm::vec2(x0, z0), glm::vec2(x0, z1), glm::vec2(x1, z1), glm::vec2(x1, z0)})
            corners.push_back(centre + glm::vec3(p.x, -MEADOW_DEPTH, p.y));
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    const float e = MEADOW_HALF_EXTENT;
    const glm::vec2 h = glm::clamp(hole, glm::vec2(0.0f), glm::vec2(e));
    if (h.x <= 0.0f || h.y <= 0.0f) {
        strip(-e, -e, e, e);
    } else {
        strip(-e, -e, e, -h.y);
        strip(-e, h.y, e, e);
        strip(-e, -h.y, -h.x, h.y);
        strip(h.x, -h.y, e, h.y);
    }
    return GpuMesh::UploadPositions(corners, indices);
}

}  // namespace

GroundRenderer::GroundRenderer()
    : program(scene_shaders::GROUND_VERTEX, scene_shaders::GROUND_FRAGMENT) {}

GroundRenderer::~GroundRenderer() {
    for (Field& f : fields) Release(f);
    meadow.Release();
}

void GroundRenderer::Release(Field& field) {
    field.mesh.Release();
    glDeleteTextures(1, &field.cellColors);
    field.cellColors = 0;
}

void GroundRenderer::ForgetGoneFields() {
    std::erase_if(fields, [](Field& f) {
        if (!f.field.expired()) return false;
        Release(f);
        return true;
    });
}

const GroundRenderer::Field& GroundRenderer::FieldOf(const TerrainCollider& terrain,
                                                     const std::string& look) {
    const std::shared_ptr<const HeightField> heights = terrain.GetSharedHeightField();
    for (const Field& f : fields)
        if (f.field.lock() == heights && f.look == look) return f;
    // A field is placed at its object's position when it is first seen; a
    // level's ground does not move.
    const FieldGrid grid = BuildFieldGrid(*heights, terrain.GetTransform().GetPosition(), look);
    Field made;
    made.field = heights;
    made.look = look;
    made.mesh = GpuMesh::UploadPositions(grid.corners, grid.indices);
    made.cellOrigin = grid.cellOrigin;
    made.cellSize = grid.cellSize;
    made.cellCount = grid.cellCount;
    glGenTextures(1, &made.cellColors);
    glBindTexture(GL_TEXTURE_2D, made.cellColors);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, std::max(1, grid.cellCount.x),
                 std::max(1, grid.cellCount.y), 0, GL_RGB, GL_FLOAT,
                 grid.cellColors.empty() ? nullptr : grid.cellColors.data());
    fields.push_back(made);
    return fields.back();
}

void GroundRenderer::DrawFields(const std::vector<const TerrainCollider*>& terrains,
                                const SceneLighting& lighting) {
    lighting.Apply(program);
    program.SetInt("uCells", 1);
    program.SetInt("uCellColors", 0);
    glActiveTexture(GL_TEXTURE0);
    MeadowPlace lowest;
    float lowestHeight = std::numeric_limits<float>::max();
    std::string lowestLook;
    for (const TerrainCollider* t : terrains) {
        const std::string look = TerrainLook(*t);
        const Field& f = FieldOf(*t, look);
        glBindTexture(GL_TEXTURE_2D, f.cellColors);
        program.SetVec2("uCellOrigin", f.cellOrigin);
        program.SetVec2("uCellSize", f.cellSize);
        program.SetIVec2("uCellCount", f.cellCount);
        f.mesh.Draw();

        const HeightField& field = t->GetHeightField();
        const glm::vec3 at = t->GetTransform().GetPosition();
        if (at.y + field.GetMinHeight() < lowestHeight) {
            lowestHeight = at.y + field.GetMinHeight();
            const glm::vec2 size = field.GetSize();
            const glm::vec3 middle =
                at + field.GetOrigin() + glm::vec3(size.x * 0.5f, 0.0f, size.y * 0.5f);
            lowest.centre = glm::vec3(middle.x, lowestHeight - 0.05f, middle.z);
            lowest.hole = size * 0.5f - HOLE_INSET;
            lowestLook = look;
        }
    }
    if (terrains.empty()) return;
    const glm::vec4 tint = lowestLook == FAR_EAST_LOOK ? glm::vec4(1.3f, 1.06f, 1.1f, 1.0f)
                                                       : glm::vec4(0.95f, 1.0f, 0.95f, 1.0f);
    DrawMeadowAt(lowest, tint);
}

void GroundRenderer::DrawMeadow(const SceneLighting& lighting) {
    lighting.Apply(program);
    DrawMeadowAt({}, glm::vec4(1.0f));
}

void GroundRenderer::DrawMeadowAt(const MeadowPlace& place, const glm::vec4& tint) {
    if (!meadowBuilt || !(place == meadowPlace)) {
        meadow.Release();
        meadow = BuildMeadow(place.centre, place.hole);
        meadowPlace = place;
        meadowBuilt = true;
    }
    program.SetInt("uCells", 0);
    program.SetVec2("uCellSize", glm::vec2(1.0f));
    program.SetVec4("uTint", tint);
    program.SetVec2("uTileOrigin", glm::vec2(place.centre.x, place.centre.z));
    meadow.Draw();
}

}  // namespace engine
