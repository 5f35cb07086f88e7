// Checks the 80 farm layouts (levels/level-NN.json) against the catalogue's start
// spots and on the navmesh built from each, the order in which the journey brings
// each new thing, and the loader's answers to broken files.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/LevelLayout.h"
#include "content/LevelLayoutCheck.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/DataPaths.h"
#include "game/state/Utils.h"

namespace {

using content::LevelLayout;

// Levels run from 1 to this number; the loader must refuse the one after it.
constexpr int LEVEL_COUNT = 80;
// How far the mesh may lie from a spot that should stand on it: the mesh keeps
// the agent radius from fences and props, and follows the ground only roughly.
constexpr float ON_MESH_DISTANCE = 0.6f;
constexpr float MAX_SLOPE_DEGREES = 30.0f;

// Parsing is told not to throw: a missing or broken catalogue gives a discarded value and so an
// empty map. The tests then fail on their check for a start spot instead of ending in an
// exception.
std::map<int, glm::vec3> LoadStartSpots() {
    std::ifstream file(engine::DataPaths::ContentFolder() / "levels" / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file, nullptr, false);
    std::map<int, glm::vec3> spots;
    if (catalogue.is_discarded()) return spots;
    for (const auto& entry : catalogue["levels"]) {
        const auto& spot = entry["catPosition"];
        spots[entry["level"].get<int>()] = {spot["x"].get<float>(), spot["y"].get<float>(),
                                            spot["z"].get<float>()};
    }
    return spots;
}

const std::map<int, glm::vec3>& StartSpots() {
    static const std::map<int, glm::vec3> spots = LoadStartSpots();
    return spots;
}

// Loads each level once and remembers failures too. A level that did not load comes back as an
// empty layout, so callers compare layout.level with the number they asked for before they use it.
// The reference stays valid while other levels are added, because a map does not move its entries.
const LevelLayout& Layout(int level) {
    static std::map<int, std::optional<LevelLayout>> cache;
    auto found = cache.find(level);
    if (found == cache.end()) found = cache.emplace(level, content::LoadLevelLayout(level)).first;
    static const LevelLayout empty;
    return found->second ? *found->second : empty;
}

// Takes the height from the terrain and ignores the point's own y. A spot on a hill could
// otherwise lie further from the mesh than ON_MESH_DISTANCE allows.
glm::vec3 OnGround(const LevelLayout& layout, const glm::vec3& point) {
    return {point.x, layout.terrain.GetTerrainHeight(point.x, point.z), point.z};
}

// Added to by each navmesh build and printed by BuildTimeReport after the last test.
double totalBuildSeconds = 0.0;

// The parameter is the level number.
class EveryLevelLayout : public testing::TestWithParam<int> {};

TEST_P(EveryLevelLayout, LoadsWithAFenceAroundTheStartSpot) {
    const int level = GetParam();
    std::string error;
    // Loads afresh instead of through Layout, which drops the loader's error text.
    const std::optional<LevelLayout> layout = content::LoadLevelLayout(level, &error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(layout->level, level);
    ASSERT_GE(layout->fence.points.size(), 3u);
    EXPECT_GT(layout->GetFenceArea(), 100.0f);

    ASSERT_TRUE(StartSpots().contains(level)) << "no start spot in the catalogue";
    const glm::vec3 start = StartSpots().at(level);
    const std::vector<glm::vec3> fence = layout->GetFencesPoints();
    EXPECT_TRUE(Utils::IsPointInsidePoligon(start, fence));
    // Room around the start spot: the cat's free-spot search steps 1 m along x or z.
    for (const glm::vec3 step :
         {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)}) {
        // Looks 2 m out, twice the length of a search step, so the first step in each direction
        // ends inside the fence with a metre to spare.
        EXPECT_TRUE(Utils::IsPointInsidePoligon(start + step * 2.0f, fence));
    }

    const auto inside = [&](const glm::vec3& point, const char* what) {
        EXPECT_TRUE(Utils::IsPointInsidePoligon(point, fence))
            << what << " at " << point.x << ", " << point.z << " is outside the fence";
    };
    for (const auto& animal : layout->animals) inside(animal.position, "animal");
    for (const auto& dog : layout->dogs) inside(dog.position, "dog");
    for (const auto& lizard : layout->lizards) inside(lizard.position, "lizard");
    for (const auto& cat : layout->femaleCats) inside(cat.position, "female cat");
    // Only the gate's pivot has to be inside; its length is not looked at here.
    for (const auto& gate : layout->gates) inside(gate.position, "gate");
    if (layout->tractor) {
        for (const auto& waypoint : layout->tractor->waypoints)
            inside(waypoint, "tractor waypoint");
    }
}

TEST_P(EveryLevelLayout, EverythingIsReachableOnTheNavMesh) {
    const int level = GetParam();
    const LevelLayout& layout = Layout(level);
    ASSERT_EQ(layout.level, level) << "the layout did not load";
    ASSERT_TRUE(StartSpots().contains(level));

    std::string error;
    // The clock covers the build alone, not the path queries that follow.
    const auto began = std::chrono::steady_clock::now();
    const std::shared_ptr<engine::NavMesh> mesh =
        engine::NavMesh::Build(layout.GetNavMeshSource(), {}, &error);
    totalBuildSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_NE(mesh, nullptr) << error;

    const glm::vec3 start = OnGround(layout, StartSpots().at(level));
    ASSERT_TRUE(mesh->SamplePosition(start, ON_MESH_DISTANCE).has_value())
        << "the start spot is off the navmesh";

    // Asks two things of a spot. Being near the mesh is not enough, since a patch of mesh cut off
    // by props would pass; the path from the start spot shows that the cat can get there. These
    // are EXPECTs, so one run lists all the bad spots of a level.
    const auto reachable = [&](const glm::vec3& spot, const std::string& what) {
        const glm::vec3 ground = OnGround(layout, spot);
        EXPECT_TRUE(mesh->SamplePosition(ground, ON_MESH_DISTANCE).has_value())
            << what << " at " << spot.x << ", " << spot.z << " is off the navmesh";
        EXPECT_TRUE(mesh->IsPathPossible(start, ground))
            << what << " at " << spot.x << ", " << spot.z << " cannot be reached";
    };
    for (const auto& animal : layout.animals)
        reachable(animal.position, LevelLayout::GetAnimalKindName(animal.kind));
    for (const auto& dog : layout.dogs) reachable(dog.position, "dog");
    for (const auto& lizard : layout.lizards) reachable(lizard.position, "lizard");
    for (const auto& cat : layout.femaleCats) reachable(cat.position, "female cat");
    if (layout.tractor) {
        for (const auto& waypoint : layout.tractor->waypoints)
            reachable(waypoint, "tractor waypoint");
    }
}

// Projects the point onto the line through a and b and clamps the result to the segment. With a =
// (0, 0) and b = (10, 0), the point (3, 4) gives t = 0.3 and a distance of 4, while (13, 4) clamps
// to t = 1 and gives 5. A segment of no length takes t = 0, which avoids a division by zero and
// measures to a.
float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t =
        length2 > 0.0f ? glm::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + ab * t);
}

// Drops the height, so the distances below are measured on the ground plan. The y of the result
// holds the world's z.
glm::vec2 OnPlane(const glm::vec3& point) {
    return {point.x, point.z};
}

// The cat lands on the start spot and milks beside the animals: nothing that
// bites, hits or sweeps may wait there.
TEST_P(EveryLevelLayout, HazardsKeepClearOfTheStartSpotAndTheHerd) {
    const int level = GetParam();
    const LevelLayout& layout = Layout(level);
    ASSERT_EQ(layout.level, level);
    ASSERT_TRUE(StartSpots().contains(level));
    const glm::vec2 start = OnPlane(StartSpots().at(level));
    for (const auto& dog : layout.dogs)
        EXPECT_GE(glm::distance(OnPlane(dog.position), start), 5.0f) << "a dog at the start spot";
    for (const auto& gate : layout.gates) {
        const glm::vec2 pivot = OnPlane(gate.position);
        // A gate may point any way as it turns, so the whole circle around its pivot counts. With
        // a length of 3 m the start spot must be more than 4 m from the pivot, and an animal more
        // than 3.5 m.
        EXPECT_GT(glm::distance(pivot, start), gate.length + 1.0f) << "a gate sweeps the start";
        for (const auto& animal : layout.animals) {
            EXPECT_GT(glm::distance(pivot, OnPlane(animal.position)), gate.length + 0.5f)
                << "a gate sweeps the animal at " << animal.position.x << ", " << animal.position.z;
        }
    }
    // Ends the test for levels without a tractor, so checks on other hazards belong above this
    // line.
    if (!layout.tractor) return;
    const std::vector<glm::vec3>& route = layout.tractor->waypoints;
    // Measures to the legs between waypoints, not just to the waypoints: a long leg can pass close
    // to a spot that is far from both its ends. Two waypoints make one leg, and no leg is added
    // from the last back to the first.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a = OnPlane(route[i - 1]);
        const glm::vec2 b = OnPlane(route[i]);
        EXPECT_GE(DistanceToSegment(start, a, b), 3.0f) << "the tractor drives over the start";
        for (const auto& animal : layout.animals) {
            EXPECT_GE(DistanceToSegment(OnPlane(animal.position), a, b), 1.5f)
                << "an animal at " << animal.position.x << ", " << animal.position.z
                << " stands in the tractor's lane";
        }
    }
}

TEST_P(EveryLevelLayout, GroundStaysGentle) {
    const LevelLayout& layout = Layout(GetParam());
    ASSERT_EQ(layout.level, GetParam());
    // The limit as rise over run: tan 30° is about 0.577, or 58 cm of height per metre.
    const float limit = std::tan(MAX_SLOPE_DEGREES * 3.14159265f / 180.0f);
    const LevelLayout::Terrain& ground = layout.terrain;
    // The bounds start inside out, so the first fence point replaces both.
    glm::vec2 low{1e9f}, high{-1e9f};
    for (const glm::vec3& p : layout.GetFencesPoints()) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    }
    constexpr float h = 0.05f;
    // Walks the fence's bounding box in half-metre steps. Where the fence is not a rectangle this
    // also takes in ground outside it. The first steep point ends the test for that level, which
    // keeps one bad hill from printing hundreds of failures.
    for (float x = low.x; x <= high.x; x += 0.5f) {
        for (float z = low.y; z <= high.y; z += 0.5f) {
            const float gx =
                (ground.GetTerrainHeight(x + h, z) - ground.GetTerrainHeight(x - h, z));
            const float gz =
                (ground.GetTerrainHeight(x, z + h) - ground.GetTerrainHeight(x, z - h));
            // gx and gz are plain height differences across 2h, or 10 cm, and are divided only
            // here. Differences of 0.03 and 0.04 make hypot 0.05 and a slope of 0.5, which is
            // still under the limit. Using both axes finds the steepest direction, even when it
            // runs diagonally.
            ASSERT_LT(std::hypot(gx, gz) / (2 * h), limit) << "at " << x << ", " << z;
        }
    }
}

// Range leaves out its end, hence the + 1. The lambda names each test by its level, such as
// "Level7", so a failure or a filter shows the level directly.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelLayout, testing::Range(1, LEVEL_COUNT + 1),
                         [](const testing::TestParamInfo<int>& paramInfo) {
                             return "Level" + std::to_string(paramInfo.param);
                         });

// Prints the figure once every build has run, rather than timing it.
class BuildTimeReport : public testing::Environment {
  public:
    // Runs after all the tests. The sum covers only builds made in this process, so a filtered run
    // prints a smaller figure.
    void TearDown() override {
        std::cout << "navmesh builds of the level layouts took " << totalBuildSeconds
                  << " s in all\n";
    }
};
// GoogleTest takes ownership of the environment and deletes it. The variable exists only so that
// the registration happens during static initialisation, before the tests start.
[[maybe_unused]] testing::Environment* const buildTimeReport =
    testing::AddGlobalTestEnvironment(new BuildTimeReport);

TEST(LevelLayoutJourney, EachNewThingArrivesOnItsLevel) {
    using Has = std::function<bool(const LevelLayout&)>;
    // Makes a predicate for one kind of animal. The inner lambda copies the kind, because the
    // parameter is gone by the time the predicate is called.
    const auto hasAnimal = [](LevelLayout::AnimalKind kind) {
        return [kind](const LevelLayout& layout) {
            for (const auto& animal : layout.animals)
                if (animal.kind == kind) return true;
            return false;
        };
    };
    struct Case {
        const char* thing;
        int firstLevel;
        Has has;
    };
    const std::vector<Case> cases = {
        {"cows", 1, hasAnimal(LevelLayout::AnimalKind::Cow)},
        {"the dog", 5, [](const LevelLayout& l) { return !l.dogs.empty(); }},
        {"lizards", 17, [](const LevelLayout& l) { return !l.lizards.empty(); }},
        {"sheep", 21, hasAnimal(LevelLayout::AnimalKind::Sheep)},
        {"the tractor", 25, [](const LevelLayout& l) { return l.tractor.has_value(); }},
        {"the black sheep", 30, hasAnimal(LevelLayout::AnimalKind::BlackSheep)},
        {"camels", 37, hasAnimal(LevelLayout::AnimalKind::Camel)},
        {"the rotating gate", 50, [](const LevelLayout& l) { return !l.gates.empty(); }},
        {"the gas cow", 57,
         [](const LevelLayout& l) {
             for (const auto& animal : l.animals)
                 if (animal.gas) return true;
             return false;
         }},
        {"the female cat", 70, [](const LevelLayout& l) { return !l.femaleCats.empty(); }},
        {"the far-east farm", 71, [](const LevelLayout& l) { return l.terrain.look == "farEast"; }},
    };
    for (const Case& c : cases) {
        // Zero means not found yet and also ends the search once it changes. For the dog, levels 1
        // to 4 have none and level 5 sets first to 5. A thing that appears nowhere leaves 0, which
        // matches no expected level. Levels after the first find are not looked at.
        int first = 0;
        for (int level = 1; level <= LEVEL_COUNT && first == 0; ++level) {
            const LevelLayout& layout = Layout(level);
            ASSERT_EQ(layout.level, level) << "level " << level << " did not load";
            if (c.has(layout)) first = level;
        }
        EXPECT_EQ(first, c.firstLevel) << c.thing;
    }
    // The search above proves only the first appearance; this look must also last through to the
    // final level.
    for (int level = 71; level <= LEVEL_COUNT; ++level)
        EXPECT_EQ(Layout(level).terrain.look, "farEast") << "level " << level;
    // The opening levels stay plain: four fence points and none of the hazards that come later.
    for (int level = 1; level <= 4; ++level) {
        const LevelLayout& layout = Layout(level);
        EXPECT_EQ(layout.fence.points.size(), 4u) << "level " << level << " is a square farm";
        EXPECT_TRUE(layout.dogs.empty() && layout.lizards.empty() && !layout.tractor);
    }
}

// The smallest file the loader takes, for the broken variants below.
const char* MINIMAL = R"({
  "level": 3,
  "terrain": {"origin": [0, 0], "size": [20, 20], "hills": [{"x": 5, "z": 5, "radius": 4, "height": 1}]},
  "fence": {"position": [10, 0, 10], "points": [[-4, 0, -4], [4, 0, -4], [4, 0, 4], [-4, 0, 4]]},
  "animals": [{"kind": "cow", "position": [10, 0, 10], "gas": true}]
})";

// Changes the first occurrence only. A pattern that is not found fails the test, since the text
// would otherwise go on unchanged and the case would no longer test what it names.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelLayoutLoader, ReadsAMinimalFileWithDefaults) {
    std::string error;
    const std::optional<LevelLayout> layout = content::ParseLevelLayout(MINIMAL, 3, &error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_EQ(layout->terrain.look, "meadow");
    // The hill at (5, 5) has radius 4 and height 1. Its top gives 1, the point 4 m away lies on
    // the rim and gives 0, and the one 2 m away, half the radius, gives 0.5.
    EXPECT_FLOAT_EQ(layout->terrain.GetTerrainHeight(5, 5), 1.0f);
    EXPECT_FLOAT_EQ(layout->terrain.GetTerrainHeight(9, 5), 0.0f);
    EXPECT_NEAR(layout->terrain.GetTerrainHeight(7, 5), 0.5f, 1e-5f);
    EXPECT_TRUE(layout->dogs.empty());
    EXPECT_FALSE(layout->tractor.has_value());
    ASSERT_EQ(layout->animals.size(), 1u);
    EXPECT_TRUE(layout->animals[0].gas);
    // Fence points are relative to the fence's position.
    EXPECT_EQ(layout->GetFencesPoints().front(), glm::vec3(6, 0, 6));
    EXPECT_FLOAT_EQ(layout->GetFenceArea(), 64.0f);
    // 8 m sides with the default 2 m spacing: four posts a side, corners included once.
    const std::vector<glm::vec3> posts = layout->GetFencePostPositions();
    EXPECT_EQ(posts.size(), 16u);
    // The modulo pairs the last post with the first, so the gap that closes the ring is measured
    // too. The small margin absorbs float rounding.
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const glm::vec3& a = posts[i];
        const glm::vec3& b = posts[(i + 1) % posts.size()];
        EXPECT_LE(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 2.0f + 1e-4f);
    }
}

TEST(LevelLayoutLoader, BrokenFilesGiveAnErrorNotALayout) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Has to match the text in MINIMAL character for character, or Replace will not find it.
    const std::string fence = R"("points": [[-4, 0, -4], [4, 0, -4], [4, 0, 4], [-4, 0, 4]])";
    // Each case changes the minimal file in one place, so the refusal can be put down to that
    // change. The flat fence has four points, enough by count, but they lie on one line and
    // enclose nothing. The sheep is refused for the "gas" flag it inherits from the cow.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not JSON", "level 3, cows"},
        {"cut short", std::string(MINIMAL).substr(0, 120)},
        {"a list", "[]"},
        {"no level", Replace(MINIMAL, R"("level": 3,)", "")},
        {"another level", Replace(MINIMAL, R"("level": 3)", R"("level": 4)")},
        {"level as text", Replace(MINIMAL, R"("level": 3)", R"("level": "3")")},
        {"no fence", Replace(MINIMAL, R"("fence")", R"("fences")")},
        {"two fence points", Replace(MINIMAL, fence, R"("points": [[0, 0, 0], [4, 0, 0]])")},
        {"flat fence",
         Replace(MINIMAL, fence, R"("points": [[0, 0, 0], [4, 0, 0], [8, 0, 0], [2, 0, 0]])")},
        {"fence point of two", Replace(MINIMAL, "[4, 0, 4]", "[4, 4]")},
        {"point as text", Replace(MINIMAL, "[4, 0, 4]", R"([4, "0", 4])")},
        {"far away", Replace(MINIMAL, "[4, 0, 4]", "[4, 0, 1e30]")},
        {"unknown animal", Replace(MINIMAL, R"("cow")", R"("unicorn")")},
        {"gas sheep", Replace(MINIMAL, R"("cow")", R"("sheep")")},
        {"animal without spot", Replace(MINIMAL, R"("position": [10, 0, 10], )", "")},
        {"animals not a list", Replace(MINIMAL, R"("animals": [)", R"("animals": {"a": )")},
        {"hill of no size", Replace(MINIMAL, R"("radius": 4)", R"("radius": 0)")},
        {"terrain of no size", Replace(MINIMAL, R"("size": [20, 20])", R"("size": [0, 20])")},
        {"tractor of one waypoint",
         Replace(MINIMAL, R"("animals")", R"("tractor": {"waypoints": [[1, 0, 1]]}, "animals")")},
        {"unknown prop",
         Replace(
             MINIMAL, R"("animals")",
             R"("props": [{"kind": "ufo", "position": [1, 0, 1], "size": [1, 1, 1]}], "animals")")},
        {"flat prop",
         Replace(
             MINIMAL, R"("animals")",
             R"("props": [{"kind": "rock", "position": [1, 0, 1], "size": [1, 0, 1]}], "animals")")},
        {"unknown look", Replace(MINIMAL, R"("origin")", R"("look": "moon", "origin")")},
        // Files that parse but could not be built or played in reasonable time.
        {"millimetre ground", Replace(MINIMAL, R"("origin")", R"("resolution": 0.001, "origin")")},
        {"vanishing ground", Replace(MINIMAL, R"("origin")", R"("resolution": 1e-30, "origin")")},
        {"fence a kilometre out",
         Replace(MINIMAL, fence, R"("points": [[-990, 0, -990], [990, 0, -990], [990, 0, 990]])")},
        {"fence 200 m across",
         Replace(MINIMAL, fence, R"("points": [[-100, 0, -100], [100, 0, -100], [0, 0, 100]])")},
        {"posts a hand apart", Replace(MINIMAL, R"("points")", R"("postSpacing": 0.25, "points")")},
        {"ground a kilometre wide",
         Replace(MINIMAL, R"("size": [20, 20])", R"("size": [20, 999])")},
        {"no animals",
         Replace(MINIMAL, R"({"kind": "cow", "position": [10, 0, 10], "gas": true})", "")},
        {"a herd of thousands", Replace(
                                    MINIMAL, R"("animals": [)",
                                    "\"animals\": [" +
                                        [] {
                                            std::string cows;
                                            // Each entry ends in a comma because the minimal
                                            // file's own cow follows as the last one. The list
                                            // stays valid JSON with 4001 animals, so it is the
                                            // number that gets refused and not the syntax.
                                            for (int i = 0; i < 4000; ++i)
                                                cows +=
                                                    R"({"kind": "cow", "position": [10, 0, 10]},)";
                                            return cows;
                                        }())},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so that a message left by one case cannot satisfy the next.
        // The 3 passed below is the level the file must claim, which is why the file for level 4
        // fails.
        std::string error;
        EXPECT_FALSE(content::ParseLevelLayout(c.text, 3, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// These files all parse; it is CheckLevelPlayable that turns them down. The minimal fence runs
// from 6 to 14 along both x and z, and the usual start spot lies in its middle.
TEST(LevelLayoutLoader, AFarmThatCannotBePlayedIsRefusedWithAReason) {
    const glm::vec3 start{10.0f, 0.0f, 10.0f};
    struct Case {
        const char* what;
        std::string text;
        glm::vec3 start;
        const char* reason;
    };
    // The barn and the cow share the spot 12.5, 12.5, which is inside the fence, so the refusal
    // has to come from the navmesh. That case starts from 9, 9 to keep the start spot away from
    // the barn.
    const std::string box =
        R"("props": [{"kind": "barn", "position": [12.5, 0, 12.5], "size": [3, 3, 3]}], )";
    // An empty reason marks a farm that must be accepted. The start at x = 13 is inside the fence
    // but only 1 m from its side at 14, so it fails for lack of room, while 30, 30 is outside
    // altogether.
    const std::vector<Case> cases = {
        {"playable", MINIMAL, start, ""},
        {"start outside", MINIMAL, {30.0f, 0.0f, 30.0f}, "start spot is outside"},
        {"start against the fence", MINIMAL, {13.0f, 0.0f, 10.0f}, "no room"},
        {"animal outside", Replace(MINIMAL, "[10, 0, 10], \"gas\"", "[25, 0, 25], \"gas\""), start,
         "animals[0] at 25.00, 25.00 is outside the fence"},
        {"dog outside",
         Replace(MINIMAL, R"("animals")", R"("dogs": [{"position": [0, 0, 0]}], "animals")"), start,
         "dogs[0]"},
        {"animal in a barn",
         Replace(MINIMAL, R"("animals": [{"kind": "cow", "position": [10, 0, 10])",
                 box + R"("animals": [{"kind": "cow", "position": [12.5, 0, 12.5])"),
         {9.0f, 0.0f, 9.0f},
         "animals[0] at 12.50, 12.50 is off the navmesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<LevelLayout> layout = content::ParseLevelLayout(c.text, 3, &error);
        ASSERT_TRUE(layout.has_value()) << error;
        const auto mesh = content::CheckLevelPlayable(*layout, c.start, &error);
        // A mesh must come back exactly when no reason is expected.
        EXPECT_EQ(mesh != nullptr, std::string(c.reason).empty()) << error;
        // Only part of the message has to match. Searching for an empty reason succeeds at
        // position 0, so the playable case passes here as well.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(LevelLayoutLoader, MissingFilesGiveAnError) {
    std::string error;
    EXPECT_FALSE(content::LoadLevelLayoutFile("/nonexistent/level-01.json", 1, &error));
    EXPECT_NE(error.find("level-01.json"), std::string::npos) << error;
    // The numbers just outside the range, 0 and 81, and a negative one.
    for (const int level : {0, -1, LEVEL_COUNT + 1}) {
        // Cleared so that the check below proves this level's own call wrote the message.
        error.clear();
        // Called without an error string first, because that argument is optional and a failure
        // must not depend on it.
        EXPECT_FALSE(content::LoadLevelLayout(level).has_value()) << level;
        EXPECT_FALSE(content::LoadLevelLayout(level, &error).has_value()) << level;
        EXPECT_FALSE(error.empty()) << level;
    }
    // A folder exists but cannot be read as a layout, so existence alone must not be enough for
    // the loader.
    EXPECT_FALSE(content::LoadLevelLayoutFile(engine::DataPaths::ContentFolder(), 1, &error));
}

}  // namespace
