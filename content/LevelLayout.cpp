/*
 * Reads a farm from JSON into a LevelLayout and derives its geometry: ground height, fence corners
 * and posts, fence area and the navmesh source. LoadLevelLayout picks the path,
 * LoadLevelLayoutFile reads the bytes, and ParseLevelLayout hands the parsed tree to ReadLayout.
 * The readers throw LayoutError at the first bad value, and ParseLevelLayout turns that into
 * nullopt with a message. Fence points are stored relative to the fence's position, so code that
 * needs world corners goes through GetFencesPoints.
 */
#include "content/LevelLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/DataPaths.h"

namespace content {

namespace {

using nlohmann::json;

// Bounds that every shipped farm keeps with room to spare (the largest fence
// is 40 m across and 52 m from the origin, on at most 60 m of ground sampled
// every metre, with posts 2 m apart and at most 37 animals). Past them a file
// is a mistake that would make the ground, the navmesh, the posts or the herd
// too big to build or to play: the loader refuses it.
constexpr float MAX_COORDINATE = 250.0f;
// Any number at all (angles, speeds): past this it is a typo.
constexpr float MAX_NUMBER = 1000.0f;
// Measured along x and along z separately, not across the diagonal: a fence 120 m by 120 m still
// passes.
constexpr float MAX_FENCE_SPAN = 120.0f;
constexpr float MAX_TERRAIN_SIDE = 200.0f;
constexpr float MIN_RESOLUTION = 0.5f;
constexpr float MAX_RESOLUTION = 4.0f;
constexpr float MAX_HILL_HEIGHT = 20.0f;
constexpr float MAX_SPEED = 50.0f;
constexpr float MIN_POST_SPACING = 1.0f;
constexpr float MAX_POST_SPACING = 10.0f;
constexpr std::size_t MAX_FENCE_POINTS = 64;
constexpr std::size_t MAX_FENCE_POSTS = 1024;
constexpr std::size_t MAX_ANIMALS = 120;
constexpr std::size_t MAX_HAZARDS = 16;  // dogs, lizards, gates, female cats: each
constexpr std::size_t MAX_ITEMS = 64;    // props, wanderers, hills, tractor waypoints: each
// 1 MiB, compared with the size on disk before the file is read.
constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;
// In square metres. Three or more points on one line enclose nothing and are refused by this.
constexpr float MIN_FENCE_AREA = 1.0f;

// These two lists are the prop kinds the loader accepts, and they also pick the navmesh shape: a
// cylinder for the first, a box for the second. A new kind must be added to one of them.
constexpr std::array ROUND_PROP_KINDS{"tree", "rock", "pond", "bamboo", "lantern"};
constexpr std::array BOX_PROP_KINDS{"haystack", "barn", "trough", "shed", "fountain"};
constexpr std::array TERRAIN_LOOKS{"meadow", "farEast"};

// Carries the JSON path of the value that failed, e.g. "animals[3].position".
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <std::size_t N>
bool Contains(const std::array<const char*, N>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* candidate) { return name == candidate; });
}

// Being noreturn lets a function that returns a value, such as ReadAnimalKind, end in a call to
// this without a return after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LayoutError(where + ": " + what);
}

// The result refers into the parsed tree, so it must not outlive the root that ParseLevelLayout
// holds. On a value that is not an object, find gives end() and this reports a missing key.
const json& Member(const json& object, const std::string& where, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *found;
}

// The range is checked as a double, before narrowing: 1e300 is refused here instead of overflowing
// the float.
float ReadNumber(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > MAX_NUMBER) Fail(where, "number out of range");
    return static_cast<float>(number);
}

float ReadCoordinate(const json& value, const std::string& where) {
    const float number = ReadNumber(value, where);
    if (std::abs(number) > MAX_COORDINATE) Fail(where, "too far from the origin");
    return number;
}

// The fallback stands in for an absent key alone. A key that is present but null or of another
// type still fails.
float ReadNumber(const json& object, const std::string& where, const char* key,
                 std::optional<float> fallback = std::nullopt) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (fallback) return *fallback;
        Fail(where, std::string("missing \"") + key + "\"");
    }
    return ReadNumber(*found, where + "." + key);
}

// The fallback goes through the same check, so it must be above 0 too. Zero is refused because
// some of these values, such as a hill's radius, are divided by later.
float ReadPositive(const json& object, const std::string& where, const char* key,
                   std::optional<float> fallback = std::nullopt) {
    const float value = ReadNumber(object, where, key, fallback);
    if (value <= 0.0f) Fail(where + "." + key, "must be above 0");
    return value;
}

// An absent key means false, but null or a number is an error, so 1 cannot stand for true.
bool ReadBool(const json& object, const std::string& where, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if (!found->is_boolean()) Fail(where + "." + key, "expected true or false");
    return found->get<bool>();
}

std::string ReadString(const json& object, const std::string& where, const char* key) {
    const json& value = Member(object, where, key);
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(where + "." + key, "expected a name");
    return value.get<std::string>();
}

glm::vec3 ReadPoint(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) Fail(where, "expected [x, y, z]");
    return {ReadCoordinate(value[0], where + "[0]"), ReadCoordinate(value[1], where + "[1]"),
            ReadCoordinate(value[2], where + "[2]")};
}

// The second number is a z but lands in the vector's y. Wherever a vec2 comes from here, as in the
// terrain's origin and size, read .y as z.
glm::vec2 ReadPair(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) Fail(where, "expected [x, z]");
    return {ReadCoordinate(value[0], where + "[0]"), ReadCoordinate(value[1], where + "[1]")};
}

glm::vec3 ReadPosition(const json& object, const std::string& where) {
    if (!object.is_object()) Fail(where, "expected an object");
    return ReadPoint(Member(object, where, "position"), where + ".position");
}

// Lists may be left out of a file: an absent list is an empty one.
template <typename Item, typename ReadItem>
std::vector<Item> ReadList(const json& root, const char* key, std::size_t most, ReadItem readItem) {
    // An explicit null counts as an absent list. The length is checked before an entry is read, so
    // an overlong list costs no conversion. Each entry's path, such as "animals[3]", is passed to
    // readItem so that a deeper error can name its place.
    std::vector<Item> items;
    const auto found = root.find(key);
    if (found == root.end() || found->is_null()) return items;
    if (!found->is_array()) Fail(key, "expected a list");
    if (found->size() > most) Fail(key, "more than " + std::to_string(most) + " entries");
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const json& item = (*found)[i];
        if (!item.is_object()) Fail(where, "expected an object");
        items.push_back(readItem(item, where));
    }
    return items;
}

// The shoelace formula over x and z; heights do not count. Corners (0,0), (4,0), (4,3), (0,3) give
// 0 + 12 + 12 + 0 = 24, halved to 12. The sign depends on the winding, so abs lets a fence run
// either way round. Doubles keep precision where large products cancel.
float PolygonArea(const std::vector<glm::vec3>& points) {
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % points.size()];
        twiceArea += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return static_cast<float>(std::abs(twiceArea) / 2.0);
}

// Matches against GetAnimalKindName, so the spelling lives in one place. A new kind must be added
// both to that switch and to this list, or files that use it are refused.
LevelLayout::AnimalKind ReadAnimalKind(const json& object, const std::string& where) {
    const std::string name = ReadString(object, where, "kind");
    for (const auto kind : {LevelLayout::AnimalKind::Cow, LevelLayout::AnimalKind::Sheep,
                            LevelLayout::AnimalKind::BlackSheep, LevelLayout::AnimalKind::Camel}) {
        if (name == LevelLayout::GetAnimalKindName(kind)) return kind;
    }
    Fail(where + ".kind", "unknown animal \"" + name + "\"");
}

LevelLayout::Terrain ReadTerrain(const json& root) {
    const json& value = Member(root, "layout", "terrain");
    if (!value.is_object()) Fail("terrain", "expected an object");
    LevelLayout::Terrain terrain;
    // Without a look the struct's own default stays. One that is given must be in TERRAIN_LOOKS.
    if (value.contains("look")) {
        terrain.look = ReadString(value, "terrain", "look");
        if (!Contains(TERRAIN_LOOKS, terrain.look))
            Fail("terrain.look", "unknown look \"" + terrain.look + "\"");
    }
    terrain.origin = ReadPair(Member(value, "terrain", "origin"), "terrain.origin");
    terrain.size = ReadPair(Member(value, "terrain", "size"), "terrain.size");
    if (terrain.size.x <= 0.0f || terrain.size.y <= 0.0f) Fail("terrain.size", "must be above 0");
    if (terrain.size.x > MAX_TERRAIN_SIDE || terrain.size.y > MAX_TERRAIN_SIDE)
        Fail("terrain.size", "larger than " + std::to_string(MAX_TERRAIN_SIDE) + " m");
    terrain.resolution = ReadPositive(value, "terrain", "resolution", 1.0f);
    // The lower bound caps the sample count: 200 m of ground at 0.5 m is 400 cells along a side.
    if (terrain.resolution < MIN_RESOLUTION || terrain.resolution > MAX_RESOLUTION)
        Fail("terrain.resolution", "outside " + std::to_string(MIN_RESOLUTION) + " to " +
                                       std::to_string(MAX_RESOLUTION) + " m");
    terrain.hills = ReadList<LevelLayout::Hill>(
        value, "hills", MAX_ITEMS, [](const json& item, const std::string& at) {
            LevelLayout::Hill hill;
            // ReadList's path starts at the list's own key, so "terrain." is put in front to give
            // "terrain.hills[2].x". The centre is read as a plain number, so it may lie farther
            // out than a coordinate could.
            hill.x = ReadNumber(item, "terrain." + at, "x");
            hill.z = ReadNumber(item, "terrain." + at, "z");
            hill.radius = ReadPositive(item, "terrain." + at, "radius");
            hill.height = ReadNumber(item, "terrain." + at, "height");
            // Limited in both directions, since a negative height makes a hollow.
            if (std::abs(hill.height) > MAX_HILL_HEIGHT)
                Fail("terrain." + at + ".height", "too high");
            return hill;
        });
    return terrain;
}

// The checks build on one another: the point count comes before the area, and the spacing range
// before the post count that divides by it.
LevelLayout::Fence ReadFence(const json& root) {
    const json& value = Member(root, "layout", "fence");
    if (!value.is_object()) Fail("fence", "expected an object");
    LevelLayout::Fence fence;
    fence.position = ReadPoint(Member(value, "fence", "position"), "fence.position");
    const json& points = Member(value, "fence", "points");
    if (!points.is_array()) Fail("fence.points", "expected a list");
    if (points.size() < 3) Fail("fence.points", "a fence needs at least 3 points");
    if (points.size() > MAX_FENCE_POINTS) Fail("fence.points", "too many points");
    for (std::size_t i = 0; i < points.size(); ++i)
        fence.points.push_back(ReadPoint(points[i], "fence.points[" + std::to_string(i) + "]"));
    if (PolygonArea(fence.points) < MIN_FENCE_AREA) Fail("fence.points", "the fence has no area");
    // The box starts inside out, so the first corner sets both ends.
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& point : fence.points) {
        // Point and position each passed the 250 m limit alone, but their sum may not: a point at
        // x = 100 on a fence at x = 200 lands at 300 and is refused. Height is left out of this
        // check.
        const glm::vec3 world = point + fence.position;
        if (std::abs(world.x) > MAX_COORDINATE || std::abs(world.z) > MAX_COORDINATE)
            Fail("fence.points", "a corner lies too far from the origin");
        low = glm::min(low, glm::vec2(point.x, point.z));
        high = glm::max(high, glm::vec2(point.x, point.z));
    }
    if (high.x - low.x > MAX_FENCE_SPAN || high.y - low.y > MAX_FENCE_SPAN)
        Fail("fence.points", "wider than " + std::to_string(MAX_FENCE_SPAN) + " m");
    fence.postSpacing = ReadNumber(value, "fence", "postSpacing", 2.0f);
    if (fence.postSpacing < MIN_POST_SPACING || fence.postSpacing > MAX_POST_SPACING)
        Fail("fence.postSpacing", "outside " + std::to_string(MIN_POST_SPACING) + " to " +
                                      std::to_string(MAX_POST_SPACING) + " m");
    // Estimates the posts from the ground length of the closed loop: a 40 m square at 2 m spacing
    // is 160 / 2 = 80. The modulo joins the last point to the first.
    double perimeter = 0.0;
    for (std::size_t i = 0; i < fence.points.size(); ++i) {
        const glm::vec3& a = fence.points[i];
        const glm::vec3& b = fence.points[(i + 1) % fence.points.size()];
        perimeter += glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
    if (perimeter / fence.postSpacing > static_cast<double>(MAX_FENCE_POSTS))
        Fail("fence", "more than " + std::to_string(MAX_FENCE_POSTS) + " posts");
    return fence;
}

// Absent and null both mean a farm without a tractor. An object that is present must be complete,
// and a bad one fails the whole layout.
std::optional<LevelLayout::Tractor> ReadTractor(const json& root) {
    const auto found = root.find("tractor");
    if (found == root.end() || found->is_null()) return std::nullopt;
    if (!found->is_object()) Fail("tractor", "expected an object or null");
    LevelLayout::Tractor tractor;
    const json& waypoints = Member(*found, "tractor", "waypoints");
    if (!waypoints.is_array()) Fail("tractor.waypoints", "expected a list");
    // It drives back and forth between waypoints: one alone is no route.
    if (waypoints.size() < 2) Fail("tractor.waypoints", "a route needs at least 2 waypoints");
    if (waypoints.size() > MAX_ITEMS) Fail("tractor.waypoints", "too many waypoints");
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        tractor.waypoints.push_back(
            ReadPoint(waypoints[i], "tractor.waypoints[" + std::to_string(i) + "]"));
    }
    tractor.speed = ReadPositive(*found, "tractor", "speed", 1.0f);
    if (tractor.speed > MAX_SPEED) Fail("tractor.speed", "too fast");
    return tractor;
}

// Expects a parsed tree and throws LayoutError at the first bad value, so a caller gets either a
// fully checked layout or none.
LevelLayout ReadLayout(const json& root, int expectedLevel) {
    if (!root.is_object()) Fail("layout", "expected an object");
    const json& level = Member(root, "layout", "level");
    if (!level.is_number_integer()) Fail("level", "expected a whole number");
    LevelLayout layout;
    layout.level = level.get<int>();
    // The number inside the file must match the level asked for, which catches a file copied or
    // saved under the wrong name.
    if (layout.level != expectedLevel) {
        Fail("level", "holds " + std::to_string(layout.level) + ", expected " +
                          std::to_string(expectedLevel));
    }
    layout.terrain = ReadTerrain(root);
    layout.fence = ReadFence(root);
    layout.animals = ReadList<LevelLayout::Animal>(
        root, "animals", MAX_ANIMALS, [](const json& item, const std::string& at) {
            LevelLayout::Animal animal;
            animal.kind = ReadAnimalKind(item, at);
            animal.position = ReadPosition(item, at);
            animal.yaw = ReadNumber(item, at, "yaw", 0.0f);
            animal.gas = ReadBool(item, at, "gas");
            // The kind has to be read before this test. A sheep with "gas": false passes; with
            // true it is refused.
            if (animal.gas && animal.kind != LevelLayout::AnimalKind::Cow)
                Fail(at + ".gas", "only a cow has gas");
            return animal;
        });
    // A run is won when every animal is milked: a farm without one never ends.
    if (layout.animals.empty()) Fail("animals", "a farm needs at least one animal");
    // Shared by dogs and lizards, whose entries hold a position and nothing else. The path passed
    // in keeps their error messages apart.
    const auto readSpot = [](const json& item, const std::string& at) {
        return LevelLayout::Spot{ReadPosition(item, at)};
    };
    layout.dogs = ReadList<LevelLayout::Spot>(root, "dogs", MAX_HAZARDS, readSpot);
    layout.lizards = ReadList<LevelLayout::Spot>(root, "lizards", MAX_HAZARDS, readSpot);
    layout.tractor = ReadTractor(root);
    layout.gates = ReadList<LevelLayout::Gate>(
        root, "gates", MAX_HAZARDS, [](const json& item, const std::string& at) {
            LevelLayout::Gate gate;
            gate.position = ReadPosition(item, at);
            gate.yaw = ReadNumber(item, at, "yaw", 0.0f);
            gate.length = ReadPositive(item, at, "length", 3.0f);
            // Speed may be zero or negative, while the angle after it must be above 0.
            gate.rotationSpeed = ReadNumber(item, at, "rotationSpeed", 20.0f);
            gate.rotationAngle = ReadPositive(item, at, "rotationAngle", 150.0f);
            return gate;
        });
    layout.femaleCats = ReadList<LevelLayout::FemaleCat>(
        root, "femaleCats", MAX_HAZARDS, [](const json& item, const std::string& at) {
            LevelLayout::FemaleCat cat;
            cat.position = ReadPosition(item, at);
            cat.speed = ReadNumber(item, at, "speed", 1.0f);
            // Zero is allowed here, unlike the tractor's speed, so a cat may stand still.
            if (cat.speed < 0.0f || cat.speed > MAX_SPEED) Fail(at + ".speed", "outside 0 to 50");
            return cat;
        });
    layout.wanderers = ReadList<LevelLayout::Wanderer>(
        root, "wanderers", MAX_ITEMS, [](const json& item, const std::string& at) {
            // Any non-empty kind is accepted at this point, whereas a prop's kind must be in one
            // of the two lists.
            return LevelLayout::Wanderer{ReadString(item, at, "kind"), ReadPosition(item, at)};
        });
    layout.props = ReadList<LevelLayout::Prop>(
        root, "props", MAX_ITEMS, [](const json& item, const std::string& at) {
            LevelLayout::Prop prop;
            prop.kind = ReadString(item, at, "kind");
            if (!Contains(ROUND_PROP_KINDS, prop.kind) && !Contains(BOX_PROP_KINDS, prop.kind))
                Fail(at + ".kind", "unknown prop \"" + prop.kind + "\"");
            prop.position = ReadPosition(item, at);
            prop.yaw = ReadNumber(item, at, "yaw", 0.0f);
            // Goes through ReadPoint for the three numbers, which also caps each side at 250 m.
            prop.size = ReadPoint(Member(item, at, "size"), at + ".size");
            if (prop.size.x <= 0.0f || prop.size.y <= 0.0f || prop.size.z <= 0.0f)
                Fail(at + ".size", "must be above 0");
            return prop;
        });
    return layout;
}

// Lets a caller report and return in one statement. The error pointer may be null, and then the
// message is dropped.
std::optional<LevelLayout> Failed(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
    return std::nullopt;
}

}  // namespace

// Each hill is a cosine bump, and overlapping hills add up. With height 4 and radius 10 it gives 4
// at the centre, 2 at distance 5, where the cosine is 0, and 0 at the rim. The slope is flat at
// both ends, so hills join the ground without a crease.
float LevelLayout::Terrain::GetTerrainHeight(float x, float z) const {
    float height = 0.0f;
    for (const Hill& hill : hills) {
        const float distance = std::hypot(x - hill.x, z - hill.z);
        // Past the radius the cosine would rise again and make rings around the hill. This also
        // skips a hill of radius 0 before the division.
        if (distance >= hill.radius) continue;
        height += hill.height * 0.5f * (1.0f + std::cos(glm::pi<float>() * distance / hill.radius));
    }
    return height;
}

// A kind in neither list counts as a box, though ReadLayout refuses such a kind.
bool LevelLayout::Prop::IsRound() const {
    return Contains(ROUND_PROP_KINDS, kind);
}

std::vector<glm::vec3> LevelLayout::GetFencesPoints() const {
    std::vector<glm::vec3> world;
    world.reserve(fence.points.size());
    for (const glm::vec3& point : fence.points) world.push_back(point + fence.position);
    return world;
}

// Each side places a post at its start and leaves its end to the next side, so corners are not
// doubled. Posts are spread evenly: a 7 m side at 2 m spacing gets ceil(3.5) = 4 gaps of 1.75 m.
std::vector<glm::vec3> LevelLayout::GetFencePostPositions() const {
    const std::vector<glm::vec3> corners = GetFencesPoints();
    std::vector<glm::vec3> posts;
    // Repeats the loader's lower bound, so a layout filled in by code with spacing 0 does not
    // divide by zero.
    const float spacing = std::max(fence.postSpacing, MIN_POST_SPACING);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % corners.size()];
        const float length = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
        // The small subtraction absorbs float error: a side of 6.00001 m at 2 m spacing stays at 3
        // gaps instead of 4. At least one gap means that even a side of zero length places its
        // post.
        const int gaps = std::max(1, static_cast<int>(std::ceil(length / spacing - 1e-4f)));
        for (int step = 0; step < gaps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(gaps);
            glm::vec3 post = a + (b - a) * t;
            // Posts stand on the ground, so the height interpolated between the corners is
            // replaced.
            post.y = terrain.GetTerrainHeight(post.x, post.z);
            posts.push_back(post);
        }
    }
    return posts;
}

// The relative points will do, since moving a polygon does not change its area.
float LevelLayout::GetFenceArea() const {
    return PolygonArea(fence.points);
}

// The margin widens the sampled rectangle but not the boundary: corners from -20 to 20 with margin
// 2 give bounds of -22 to 22, while the fence line stays at 20.
engine::NavMeshSource LevelLayout::GetNavMeshSource(float margin) const {
    engine::NavMeshSource source;
    // The lambda captures this copy by value, hills included, so the source keeps working after
    // the layout is gone. Capturing this instead would tie it to the layout's lifetime.
    const Terrain ground = terrain;
    source.height = [ground](float x, float z) { return ground.GetTerrainHeight(x, z); };
    source.sampleCellSize = terrain.resolution;
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& point : GetFencesPoints()) {
        source.boundary.emplace_back(point.x, point.z);
        low = glm::min(low, glm::vec2(point.x, point.z));
        high = glm::max(high, glm::vec2(point.x, point.z));
    }
    source.min = low - glm::vec2(margin);
    source.max = high + glm::vec2(margin);
    for (const Prop& prop : props) {
        // Props rest on the ground: the height in their own position is ignored.
        const float groundHeight = terrain.GetTerrainHeight(prop.position.x, prop.position.z);
        // A round prop uses size.x as its diameter and size.y as its height; size.z and yaw play
        // no part. Size (4, 6, 4) gives radius 2 and height 6, with the point placed at ground
        // level.
        if (prop.IsRound()) {
            source.cylinders.push_back({{prop.position.x, groundHeight, prop.position.z},
                                        prop.size.x * 0.5f,
                                        prop.size.y});
        } else {
            // A box is placed by its middle, hence the half height: 1 m high on ground at 0.5 m,
            // its centre is at y = 1.
            source.boxes.push_back(
                {{prop.position.x, groundHeight + prop.size.y * 0.5f, prop.position.z},
                 prop.size,
                 prop.yaw});
        }
    }
    return source;
}

// These are the exact words that layout files use, so changing one makes existing files fail to
// load. The return after the switch covers a value outside the enumerators.
const char* LevelLayout::GetAnimalKindName(AnimalKind kind) {
    switch (kind) {
        case AnimalKind::Cow:
            return "cow";
        case AnimalKind::Sheep:
            return "sheep";
        case AnimalKind::BlackSheep:
            return "blackSheep";
        case AnimalKind::Camel:
            return "camel";
    }
    return "cow";
}

// Pads to two digits and does not cut longer numbers: 7 gives "level-07.json" and 120 gives
// "level-120.json". The longest int still fits the buffer.
std::filesystem::path GetLevelLayoutPath(int level) {
    char name[32];
    std::snprintf(name, sizeof(name), "level-%02d.json", level);
    return engine::DataPaths::ContentFolder() / "levels" / name;
}

// Neither a syntax error nor a failed check escapes as an exception. Text that is not JSON comes
// back as a discarded value, failed checks arrive as LayoutError, and errors from the JSON
// library's own conversions are caught as well. On success the error string is left untouched.
std::optional<LevelLayout> ParseLevelLayout(const std::string& text, int expectedLevel,
                                            std::string* error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Failed(error, "not valid JSON");
    try {
        return ReadLayout(root, expectedLevel);
    } catch (const LayoutError& failure) {
        return Failed(error, failure.what());
    } catch (const json::exception& failure) {
        return Failed(error, failure.what());
    }
}

std::optional<LevelLayout> LoadLevelLayoutFile(const std::filesystem::path& path, int expectedLevel,
                                               std::string* error) {
    std::error_code code;
    // The overload with an error code reports a missing file through that code instead of
    // throwing.
    const std::uintmax_t bytes = std::filesystem::file_size(path, code);
    if (code) return Failed(error, path.string() + ": cannot read: " + code.message());
    if (bytes > MAX_FILE_BYTES) return Failed(error, path.string() + ": file too large");
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failed(error, path.string() + ": cannot open");
    std::ostringstream text;
    text << file.rdbuf();
    std::string reason;
    // The reason goes into a local string so that the path can be put in front of it, and so that
    // parsing works the same when the caller passes no error pointer.
    std::optional<LevelLayout> layout = ParseLevelLayout(text.str(), expectedLevel, &reason);
    if (!layout) return Failed(error, path.string() + ": " + reason);
    return layout;
}

std::optional<LevelLayout> LoadLevelLayout(int level, std::string* error) {
    // Levels count from 1, so zero and negative numbers are refused before a path is made from
    // them.
    if (level < 1) return Failed(error, "no level " + std::to_string(level));
    return LoadLevelLayoutFile(GetLevelLayoutPath(level), level, error);
}

}  // namespace content
