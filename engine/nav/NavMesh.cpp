/*
 * Builds a walkable mesh from sampled ground and obstacles with Recast, loads it into Detour and
 * answers path, nearest-point, ray and height queries on it. Build runs in a fixed order: sample,
 * rasterise, filter, block, erode, split into regions, outline, make polygons, pack, load. The
 * queries first snap their points to a polygon through FindNearest, then ask Detour. They are
 * const but share one Detour query object whose search state they overwrite, so two threads must
 * not query the same mesh at once. One mesh at a time is held as the current one.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>,
              "NavMesh stores Detour references as unsigned int");

namespace {

// Build sets this bit on walkable polygons and the query filter demands it, so a polygon without
// it is invisible to the queries.
constexpr unsigned short WALK_FLAG = 1;
// Size of the search's node pool. A search that uses it up yields the best partial path found so
// far.
constexpr int MAX_NODES = 4096;
// A longer polygon path is cut here; its last polygon is then not the goal's, so FindPath marks it
// incomplete.
constexpr int MAX_PATH_POLYGONS = 1024;
constexpr int MAX_CORNERS = 256;
// A first, cheap nearest-polygon search; the whole mesh is searched only when
// nothing lies this close.
constexpr float NEAR_SEARCH = 2.0f;

// A static inside a function is built on first use, so it doesn't depend on the order in which
// source files initialise their globals.
std::shared_ptr<NavMesh>& CurrentMesh() {
    static std::shared_ptr<NavMesh> current;
    return current;
}

template <class T, void (*Free)(T*)>
struct RecastDeleter {
    // The free function is part of the type, so the pointers carry no extra state, and each early
    // return in Build releases what was allocated.
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr =
    std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield,
                                   RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast reports through a context; ours forwards errors to the engine log.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Only the latest error is kept; Build appends it to the name of the stage that failed.
        if (category != RC_LOG_ERROR) return;
        lastError.assign(message, static_cast<std::size_t>(std::max(length, 0)));
    }
};

// Even-odd test: counts the edges crossed by a line from the point towards +x. For a square from 0
// to 10 and the point (5, 5), only the edge at x = 10 lies ahead, so one flip gives inside. An
// empty polygon contains nothing.
bool InsidePolygon(const std::vector<glm::vec2>& polygon, float x, float z) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[j];
        // The first test passes only for edges with ends on different sides of z, so b.y - a.y
        // can't be zero in the division, and a shared vertex isn't counted twice.
        if ((a.y > z) != (b.y > z) && x < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ground grid as triangles, each marked walkable or not by its slope.
struct Ground {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    int skippedSamples = 0;
};

// Samples heights on a grid stored row by row, then splits each grid square into two triangles.
// minY and maxY cover the finite samples only.
Ground SampleGround(const NavMeshSource& source, const NavMeshSettings& settings) {
    Ground ground;
    const glm::vec2 extent = source.max - source.min;
    const float step = source.sampleCellSize > 0.0f ? source.sampleCellSize : 1.0f;
    // Rounding up covers the whole rectangle: an extent of 10 with step 3 gives 4 columns, and the
    // clamp below puts the last samples at 10 instead of 12.
    const int columns = std::max(1, static_cast<int>(std::ceil(extent.x / step)));
    const int rows = std::max(1, static_cast<int>(std::ceil(extent.y / step)));
    std::vector<bool> valid;
    ground.vertices.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1) * 3));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float x = std::min(source.min.x + c * step, source.max.x);
            const float z = std::min(source.min.y + r * step, source.max.y);
            float y = source.height ? source.height(x, z) : 0.0f;
            const bool ok = std::isfinite(y);
            if (!ok) {
                ++ground.skippedSamples;
                // The vertex is stored even for a broken sample, because the triangle indices
                // count on a full grid. No triangle will use this height.
                y = 0.0f;
            } else {
                ground.minY = std::min(ground.minY, y);
                ground.maxY = std::max(ground.maxY, y);
            }
            valid.push_back(ok);
            ground.vertices.insert(ground.vertices.end(), {x, y, z});
        }
    }
    // A unit normal's y is the cosine of the slope, so comparing cosines saves an arc cosine per
    // triangle: a maximum slope of 60 degrees asks for y of at least 0.5.
    const float minNormalY = std::cos(glm::radians(settings.maxSlope));
    auto vertex = [&](int i) {
        return glm::vec3(ground.vertices[i * 3], ground.vertices[i * 3 + 1],
                         ground.vertices[i * 3 + 2]);
    };
    auto addTriangle = [&](int a, int b, int c) {
        // A triangle touching a broken sample is left out rather than guessed.
        if (!valid[a] || !valid[b] || !valid[c]) return;
        const glm::vec3 normal = glm::cross(vertex(b) - vertex(a), vertex(c) - vertex(a));
        const float length = glm::length(normal);
        const bool walkable = length > 0.0f && std::abs(normal.y) / length >= minNormalY;
        // Ground that is too steep is still added, marked as not walkable, so it takes up space in
        // the height field.
        ground.triangles.insert(ground.triangles.end(), {a, b, c});
        ground.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 4 columns, r = 1 and c = 2 give i = 1 * 5 + 2 = 7, and the triangles are (7,
            // 12, 8) and (8, 12, 13).
            const int i = r * (columns + 1) + c;
            addTriangle(i, i + columns + 1, i + 1);
            addTriangle(i + 1, i + columns + 1, i + columns + 2);
        }
    }
    return ground;
}

void MarkOutsideBoundary(const std::vector<glm::vec2>& boundary, rcCompactHeightfield& chf) {
    // No boundary means no limit; Build has already refused one or two points.
    if (boundary.size() < 3) return;
    for (int y = 0; y < chf.height; ++y) {
        for (int x = 0; x < chf.width; ++x) {
            // Cells are judged by their centre: with bmin 0 and cell size 0.5, x = 3 tests 1.75.
            // Recast's y index runs along world z.
            const float wx = chf.bmin[0] + (x + 0.5f) * chf.cs;
            const float wz = chf.bmin[2] + (y + 0.5f) * chf.cs;
            if (InsidePolygon(boundary, wx, wz)) continue;
            const rcCompactCell& cell = chf.cells[x + y * chf.width];
            const auto first = static_cast<unsigned int>(cell.index);
            const auto end = first + static_cast<unsigned int>(cell.count);
            // A cell may hold several floors stacked above each other; the boundary has no height,
            // so it clears them all.
            for (unsigned int i = first; i < end; ++i) chf.areas[i] = RC_NULL_AREA;
        }
    }
}

void MarkObstacles(BuildContext& context, const NavMeshSource& source,
                   const NavMeshSettings& settings, rcCompactHeightfield& chf) {
    // Recast tests cell centres; growing each footprint by half a cell's
    // diagonal blocks every cell an obstacle touches, so a thin wall still
    // splits the mesh.
    const float grow = chf.cs * 0.7072f;
    for (const NavBoxObstacle& box : source.boxes) {
        // One NaN would spoil the whole footprint, so a shape with a non-finite number is skipped
        // and the rest of the build goes on.
        if (!Finite(box.center) || !Finite(box.size) || !std::isfinite(box.yaw)) continue;
        const float hx = std::abs(box.size.x) * 0.5f + grow;
        const float hz = std::abs(box.size.z) * 0.5f + grow;
        const float s = std::sin(glm::radians(box.yaw));
        const float c = std::cos(glm::radians(box.yaw));
        float corners[12];
        const float local[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
        for (int i = 0; i < 4; ++i) {
            // Turns the local corner by yaw about the vertical axis, the same way round as
            // NavAgent's yaw: at 90 degrees a local offset (2, 0) becomes (0, -2), and local +z
            // points to +x.
            corners[i * 3] = box.center.x + local[i][0] * c + local[i][1] * s;
            corners[i * 3 + 1] = box.center.y;
            corners[i * 3 + 2] = box.center.z - local[i][0] * s + local[i][1] * c;
        }
        // Ground the agent cannot stand on under or just beside the box counts too.
        const float bottom = box.center.y - std::abs(box.size.y) * 0.5f - settings.agentHeight;
        // The range is compared with floor heights. A box with its underside at 3 and an agent
        // height of 2 blocks floors from 1 upwards, so ground at 0 stays walkable beneath it.
        const float top = box.center.y + std::abs(box.size.y) * 0.5f + settings.stepHeight;
        rcMarkConvexPolyArea(&context, corners, 4, bottom, top, RC_NULL_AREA, chf);
    }
    for (const NavCylinderObstacle& cylinder : source.cylinders) {
        if (!Finite(cylinder.base) || !std::isfinite(cylinder.radius) ||
            !std::isfinite(cylinder.height))
            continue;
        const float base[3] = {cylinder.base.x, cylinder.base.y - settings.agentHeight,
                               cylinder.base.z};
        // The base was lowered by the agent height, so that is added back: base 0, height 3, agent
        // 2 and step 0.4 give a start at -2, a height of 5.4 and a top at 3.4.
        const float height = std::abs(cylinder.height) + settings.agentHeight + settings.stepHeight;
        rcMarkCylinderArea(&context, base, std::abs(cylinder.radius) + grow, height, RC_NULL_AREA,
                           chf);
    }
}

// Logs the reason and also hands it to the caller, who may pass null for error.
std::string Fail(std::string* error, const std::string& reason) {
    Log::Error("NavMesh: " + reason);
    if (error) *error = reason;
    return reason;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source,
                                        const NavMeshSettings& settings, std::string* error) {
    const auto started = std::chrono::steady_clock::now();
    // Written as a negated comparison so that NaN limits are refused too, since any comparison
    // with NaN is false.
    if (!(source.max.x > source.min.x) || !(source.max.y > source.min.y)) {
        Fail(error, "the ground rectangle is empty");
        return nullptr;
    }
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f)) {
        Fail(error, "cell sizes must be positive");
        return nullptr;
    }
    if (!source.boundary.empty() && source.boundary.size() < 3) {
        Fail(error, "a boundary needs at least three points");
        return nullptr;
    }

    Ground ground = SampleGround(source, settings);
    if (ground.skippedSamples > 0)
        Log::Warning("NavMesh: " + std::to_string(ground.skippedSamples) +
                     " ground samples were not finite; the ground around them is not walkable");
    if (ground.triangles.empty()) {
        Fail(error, "the ground has no valid samples");
        return nullptr;
    }

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    // Recast counts in whole cells, and each rounding goes to the strict side: height and radius
    // up, climb down. A radius of 0.5 with cells of 0.3 becomes 2 cells, and a step of 0.4 with
    // cell height 0.25 becomes 1.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.stepHeight / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));

    // Needs the check for triangles above: without a finite sample, minY and maxY still hold their
    // extreme starting values. The margins keep the lowest ground and an agent's height above the
    // highest inside the grid.
    float bmin[3] = {source.min.x, ground.minY - ch, source.min.y};
    float bmax[3] = {source.max.x, ground.maxY + settings.agentHeight + ch, source.max.y};
    int width = 0;
    int height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    BuildContext context;
    auto recastFailed = [&](const char* stage) {
        Fail(error, std::string(stage) + " failed" +
                        (context.lastError.empty() ? std::string() : ": " + context.lastError));
        return nullptr;
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, cs, ch))
        return recastFailed("creating the height field");
    if (!rcRasterizeTriangles(&context, ground.vertices.data(),
                              static_cast<int>(ground.vertices.size() / 3), ground.triangles.data(),
                              ground.areas.data(), static_cast<int>(ground.areas.size()), *solid,
                              walkableClimb))
        return recastFailed("rasterising the ground");
    // This filter can turn spans walkable, so it runs before the two that only take walkability
    // away.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact))
        return recastFailed("compacting the height field");
    // The later stages read the compact field only, so the larger structure's memory is given back
    // before they allocate.
    solid.reset();

    // Outside the boundary and under obstacles is unwalkable before erosion,
    // so the agent's radius keeps it clear of both.
    MarkOutsideBoundary(source.boundary, *compact);
    MarkObstacles(context, source, settings, *compact);
    if (!rcErodeWalkableArea(&context, walkableRadius, *compact))
        return recastFailed("eroding by the agent radius");
    // The regions are grown from this distance field, so it must be built first, and after erosion
    // has settled which cells are walkable.
    if (!rcBuildDistanceField(&context, *compact)) return recastFailed("the distance field");
    // The settings are edge lengths in cells while Recast wants cell counts: a minimum size of 8
    // becomes 64. The border is 0 because the mesh is a single tile.
    if (!rcBuildRegions(&context, *compact, 0, settings.regionMinSize * settings.regionMinSize,
                        settings.regionMergeSize * settings.regionMergeSize))
        return recastFailed("building regions");

    ContoursPtr contours(rcAllocContourSet());
    // The maximum edge length is turned from world units into cells: 12 with cells of 0.5 gives
    // 24.
    if (!contours || !rcBuildContours(&context, *compact, settings.edgeMaxError,
                                      static_cast<int>(settings.edgeMaxLength / cs), *contours))
        return recastFailed("building contours");
    if (contours->nconts == 0) {
        Fail(error, "nothing is walkable inside the boundary");
        return nullptr;
    }
    PolyMeshPtr polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons))
        return recastFailed("building polygons");
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, settings.detailSampleDistance * cs,
                               settings.detailSampleMaxError * ch, *detail))
        return recastFailed("building the detail mesh");
    if (polygons->npolys == 0) {
        Fail(error, "nothing is walkable inside the boundary");
        return nullptr;
    }
    // Without these flags the query filter set up below would reject every polygon.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? WALK_FLAG : 0;

    dtNavMeshCreateParams params;
    // Fields not set below must be zero: that means no off-mesh links and a tile at grid position
    // 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Fail(error, "Detour could not pack the mesh (too many vertices?)");
        return nullptr;
    }

    std::shared_ptr<NavMesh> result(new NavMesh());
    result->settings = settings;
    // GetGroundHeight calls this function long after Build has returned, so whatever it refers to
    // must live as long as the mesh.
    result->height = source.height;
    result->boundsMin = glm::vec3(polygons->bmin[0], polygons->bmin[1], polygons->bmin[2]);
    result->boundsMax = glm::vec3(polygons->bmax[0], polygons->bmax[1], polygons->bmax[2]);
    result->mesh = dtAllocNavMesh();
    if (!result->mesh || dtStatusFailed(result->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // DT_TILE_FREE_DATA hands the buffer to the mesh only when loading succeeds; after a
        // failure it still belongs to this function.
        dtFree(data);
        Fail(error, "Detour could not load the mesh");
        return nullptr;
    }
    result->query = dtAllocNavMeshQuery();
    if (!result->query || dtStatusFailed(result->query->init(result->mesh, MAX_NODES))) {
        Fail(error, "Detour could not create a query");
        return nullptr;
    }
    result->filter = std::make_unique<dtQueryFilter>();
    result->filter->setIncludeFlags(WALK_FLAG);
    result->filter->setExcludeFlags(0);
    // Walks the polygon links, so it has to wait until the mesh is loaded.
    result->ComputeRegions();
    result->buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it is freed before it.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// The pointer is borrowed: SetCurrent may destroy the mesh behind it, so ask again for each use,
// as NavAgent does, rather than store it.
NavMesh* NavMesh::Current() {
    return CurrentMesh().get();
}

// Drops this holder's share of the old mesh, which is destroyed if nobody else holds it. Null
// leaves no current mesh.
void NavMesh::SetCurrent(std::shared_ptr<NavMesh> value) {
    CurrentMesh() = std::move(value);
}

// Flood fill over the polygon links: polygons that can be reached from each other get the same
// number, so IsPathPossible needs no path search. Build makes a single tile, so tile 0 holds them
// all.
void NavMesh::ComputeRegions() {
    const dtNavMesh& constMesh = *mesh;
    const dtMeshTile* tile = constMesh.getTile(0);
    const int count = tile && tile->header ? tile->header->polyCount : 0;
    regionOfPolygon.assign(static_cast<std::size_t>(count), -1);
    regionCount = 0;
    std::vector<int> stack;
    for (int seed = 0; seed < count; ++seed) {
        if (regionOfPolygon[seed] >= 0) continue;
        const int region = regionCount++;
        regionOfPolygon[seed] = region;
        stack.assign(1, seed);
        while (!stack.empty()) {
            const int index = stack.back();
            stack.pop_back();
            const dtPoly& poly = tile->polys[index];
            for (unsigned int link = poly.firstLink; link != DT_NULL_LINK;
                 link = tile->links[link].next) {
                const dtPolyRef neighbour = tile->links[link].ref;
                if (!neighbour) continue;
                const int next = static_cast<int>(mesh->decodePolyIdPoly(neighbour));
                if (next < 0 || next >= count || regionOfPolygon[next] >= 0) continue;
                // Marked when pushed, not when popped, so a polygon with several neighbours enters
                // the stack once.
                regionOfPolygon[next] = region;
                stack.push_back(next);
            }
        }
    }
}

// Gives -1 for reference 0, which is Detour's "no polygon", and for an index outside the table.
int NavMesh::RegionOf(unsigned int polygon) const {
    if (!polygon) return -1;
    const auto index = static_cast<std::size_t>(mesh->decodePolyIdPoly(polygon));
    return index < regionOfPolygon.size() ? regionOfPolygon[index] : -1;
}

// Returns the closest mesh point and its polygon. The polygon stays 0 when the point isn't finite
// or nothing is found, and callers must test that before using the point.
NavMesh::Nearest NavMesh::FindNearest(const glm::vec3& point) const {
    Nearest nearest;
    if (!Finite(point)) return nearest;
    const float center[3] = {point.x, point.y, point.z};
    float found[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    const float nearExtents[3] = {NEAR_SEARCH, NEAR_SEARCH, NEAR_SEARCH};
    query->findNearestPoly(center, nearExtents, filter.get(), &ref, found);
    // The search area is a box, whose corners are about 3.46 away. A hit out there might be
    // farther than a polygon just outside a face, so only hits within 2 are accepted.
    if (ref && glm::distance(point, glm::vec3(found[0], found[1], found[2])) <= NEAR_SEARCH) {
        nearest.polygon = ref;
        nearest.point = glm::vec3(found[0], found[1], found[2]);
        return nearest;
    }
    // A box around the point that holds the whole mesh.
    const glm::vec3 reach =
        glm::max(glm::abs(point - boundsMin), glm::abs(point - boundsMax)) + 1.0f;
    // For bounds from 0 to 100 and a point at 130, the reach is max(130, 30) + 1 = 131, which
    // passes the far side.
    const float farExtents[3] = {reach.x, reach.y, reach.z};
    ref = 0;
    query->findNearestPoly(center, farExtents, filter.get(), &ref, found);
    if (!ref) return nearest;
    nearest.polygon = ref;
    nearest.point = glm::vec3(found[0], found[1], found[2]);
    return nearest;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    const Nearest nearest = FindNearest(point);
    if (!nearest.polygon) return std::nullopt;
    if (glm::distance(point, nearest.point) > maxDistance) return std::nullopt;
    return nearest.point;
}

// Finds the chain of polygons between the two snapped ends, then pulls it tight into corners. The
// corners are empty when either end has no polygon or Detour fails.
NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end) const {
    NavPath path;
    const Nearest from = FindNearest(start);
    const Nearest to = FindNearest(end);
    if (!from.polygon || !to.polygon) return path;

    dtPolyRef polygons[MAX_PATH_POLYGONS];
    int polygonCount = 0;
    const dtStatus status =
        query->findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, filter.get(),
                        polygons, &polygonCount, MAX_PATH_POLYGONS);
    if (dtStatusFailed(status) || polygonCount == 0) return path;

    // When the goal can't be reached, the chain ends at the polygon nearest to it; the target is
    // moved onto that polygon so that the corners end on the mesh.
    glm::vec3 target = to.point;
    path.complete = polygons[polygonCount - 1] == to.polygon;
    if (!path.complete)
        query->closestPointOnPoly(polygons[polygonCount - 1], &to.point.x, &target.x, nullptr);

    // The corners include the snapped start as the first entry, which NavAgent trims when it
    // already stands there.
    float corners[MAX_CORNERS * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(&from.point.x, &target.x, polygons, polygonCount,
                                               corners, nullptr, nullptr, &cornerCount,
                                               MAX_CORNERS)))
        return NavPath{};
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

bool NavMesh::IsPathPossible(const glm::vec3& a, const glm::vec3& b) const {
    const int regionA = RegionOf(FindNearest(a).polygon);
    // Two points without a polygon both give -1, so the first test keeps them from counting as
    // connected.
    return regionA >= 0 && regionA == RegionOf(FindNearest(b).polygon);
}

// Returns where a straight walk from start meets the mesh's edge, or nothing when the way to end
// is free. Only start is snapped to the mesh; end is used as given.
std::optional<glm::vec3> NavMesh::Raycast(const glm::vec3& start, const glm::vec3& end) const {
    const Nearest from = FindNearest(start);
    if (!from.polygon || !Finite(end)) return std::nullopt;
    float t = 0.0f;
    float normal[3];
    dtPolyRef visited[MAX_PATH_POLYGONS];
    int visitedCount = 0;
    if (dtStatusFailed(query->raycast(from.polygon, &from.point.x, &end.x, filter.get(), &t, normal,
                                      visited, &visitedCount, MAX_PATH_POLYGONS)))
        return std::nullopt;
    // Detour sets t to a huge value when no edge is hit. Otherwise it is the share of the way:
    // 0.25 on a walk from x = 0 to 10 is a hit at 2.5.
    if (t > 1.0f) return std::nullopt;
    glm::vec3 hit = from.point + (end - from.point) * t;
    // The straight line between the ends may run above or below uneven ground, so the height is
    // looked up at the hit.
    hit.y = GetGroundHeight(hit.x, hit.z);
    return hit;
}

float NavMesh::GetGroundHeight(float x, float z) const {
    if (height) {
        const float y = height(x, z);
        // The source's own height function is preferred as it isn't simplified like the mesh; a
        // non-finite answer falls through to the mesh.
        if (std::isfinite(y)) return y;
    }
    // The height is what is being asked for, so the search starts at the middle of the mesh's
    // height range.
    const glm::vec3 probe(x, (boundsMin.y + boundsMax.y) * 0.5f, z);
    const Nearest nearest = FindNearest(probe);
    if (!nearest.polygon) return 0.0f;
    float y = nearest.point.y;
    const float at[3] = {x, nearest.point.y, z};
    // getPolyHeight succeeds only for a point over the polygon; otherwise y keeps the nearest
    // point's height set above.
    query->getPolyHeight(nearest.polygon, at, &y);
    return y;
}

}  // namespace engine
