/*
 * Checks the geometry helpers, which work on x and z and ignore height, and the helpers that turn
 * times, scene names and int maps into text and back. The random point test judges its results
 * with IsPointInsidePoligon, so it is only as good as the table that checks that method. Tests
 * that may write to the log use SilentLog, which counts lines instead of printing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/Utils.h"

namespace {

// The vertices are listed in order around the outline, and the last one joins back to the first.
const std::vector<glm::vec3> UNIT_SQUARE = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
// An L shape: the box's corner (1.5, 1.5) is outside.
const std::vector<glm::vec3> L_SHAPE = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1},
                                        {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};
// A U whose vertex average (1.5, 1.25) lies in its gap.
const std::vector<glm::vec3> U_SHAPE = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {2, 0, 3},
                                        {2, 0, 1}, {1, 0, 1}, {1, 0, 3}, {0, 0, 3}};

// Takes over the log for one test and counts the lines, so a test can also demand that nothing was
// logged.
class SilentLog : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::Log::Level, const std::string&) { ++logLines; });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    int logLines = 0;
};

}  // namespace

TEST(UtilsTest, PointInPolygon) {
    struct Case {
        const char* name;
        glm::vec3 point;
        const std::vector<glm::vec3>* polygon;
        bool inside;
    };
    // Declared outside the table because a row keeps its address.
    const std::vector<glm::vec3> none;
    // The expected answers follow the even-odd rule, counting edges to the right of the point.
    // From the centre of the square only the side at x = 1 lies to the right, which is one
    // crossing and means inside. From x = -5 both sides lie to the right, which is two crossings
    // and means outside.
    const Case cases[] = {
        {"centre, y ignored", {0.5f, 7.0f, 0.5f}, &UNIT_SQUARE, true},
        {"right of everything", {5.0f, 0.0f, 0.5f}, &UNIT_SQUARE, false},
        {"left of everything", {-5.0f, 0.0f, 0.5f}, &UNIT_SQUARE, false},
        {"above", {0.5f, 0.0f, 1.5f}, &UNIT_SQUARE, false},
        {"no vertices", {0.0f, 0.0f, 0.0f}, &none, false},
        {"L inside lower arm", {1.5f, 0.0f, 0.5f}, &L_SHAPE, true},
        {"L inside upper arm", {0.5f, 0.0f, 1.5f}, &L_SHAPE, true},
        {"L notch", {1.5f, 0.0f, 1.5f}, &L_SHAPE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::IsPointInsidePoligon(c.point, *c.polygon), c.inside);
    }
}

TEST(UtilsTest, EdgeTest) {
    const glm::vec3 point(0.5f, 0.0f, 0.5f);
    // An edge crossing the point's line to its right counts, to its left does not.
    EXPECT_TRUE(Utils::IntersectsTheLine({1, 0, 0}, {1, 0, 1}, point));
    // This edge meets the line z = 0.5 at x = 0, which is left of the point at x = 0.5.
    EXPECT_FALSE(Utils::IntersectsTheLine({0, 0, 0}, {0, 0, 1}, point));
    // Both ends on one side.
    EXPECT_FALSE(Utils::IntersectsTheLine({1, 0, 0.6f}, {1, 0, 2}, point));
    // A horizontal edge on the line divides 0 by 0 and does not count.
    EXPECT_FALSE(Utils::IntersectsTheLine({0, 0, 0.5f}, {2, 0, 0.5f}, point));
    // An end exactly on the line takes part.
    EXPECT_TRUE(Utils::IntersectsTheLine({1, 0, 0.5f}, {1, 0, 2}, point));
}

TEST_F(SilentLog, RandomPointsFallInsideThePolygon) {
    // A fixed seed makes the 500 draws the same on each run, so a failure can be repeated.
    engine::Random::InitState(3);
    // The bounds are two pairs of minimum and maximum. The L leaves a quarter of this 2 by 2 box
    // empty, so a point drawn from the box alone would often land in the notch.
    const std::vector<float> bounds = {0, 2, 0, 2};
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = Utils::GenerateRandomPointInPolygons(L_SHAPE, bounds);
        ASSERT_TRUE(Utils::IsPointInsidePoligon(p, L_SHAPE)) << p.x << "," << p.z;
        ASSERT_EQ(p.y, 0.0f);
    }
    // Missing bounds are taken from the vertices.
    const glm::vec3 p = Utils::GenerateRandomPointInPolygons(L_SHAPE, {});
    EXPECT_TRUE(Utils::IsPointInsidePoligon(p, L_SHAPE));
    // Both ways of calling, with and without bounds, must succeed without a log line.
    EXPECT_EQ(logLines, 0);
}

TEST_F(SilentLog, DegeneratePolygonsEndWithAFixedPoint) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> vertices;
        std::vector<float> bounds;
        glm::vec3 expected;
    };
    // In these cases drawing from the bounds cannot succeed, so the result is fixed. The height is
    // dropped, so the single vertex {3, 4, 5} gives {3, 0, 5}, and two vertices give the first.
    // Otherwise the vertex average is used if it serves: the collinear points give (0 + 1 + 2) / 3
    // = 1 on both axes. The average of the U lies in its gap, so a grid cell is used instead.
    const Case cases[] = {
        {"no vertices", {}, {0, 1, 0, 1}, {0, 0, 0}},
        {"one vertex", {{3, 4, 5}}, {0, 1, 0, 1}, {3, 0, 5}},
        {"two vertices", {{1, 0, 1}, {2, 0, 2}}, {1, 2, 1, 2}, {1, 0, 1}},
        {"collinear: the average, on the line",
         {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}},
         {0, 2, 0, 2},
         {1, 0, 1}},
        {"bounds miss a U: a grid cell inside",
         U_SHAPE,
         {10, 11, 10, 11},
         {3.0f / 64, 0, 3.0f / 64}},
        {"bounds miss the square", UNIT_SQUARE, {10, 11, 10, 11}, {0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 p = Utils::GenerateRandomPointInPolygons(c.vertices, c.bounds);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

TEST(UtilsTest, TimeTexts) {
    struct Case {
        float seconds;
        const char* mmss;
        const char* mmssmmm;
    };
    // Times are rounded to whole milliseconds before they are split, in both formats. So 59.9996
    // becomes 60000 ms and carries into the minutes, and 83.4567 becomes 83457 ms, or 01:23.457.
    // Hours are dropped: 3725 seconds are 62 minutes and 5 seconds, shown as 02:05. Negative and
    // non-finite values give zero.
    const Case cases[] = {
        {0.0f, "00:00", "00:00.000"},
        {59.9996f, "01:00", "01:00.000"},
        {83.4567f, "01:23", "01:23.457"},
        {3725.0f, "02:05", "02:05.000"},
        {0.0005f, "00:00", "00:00.001"},  // half a millisecond rounds away from zero
        {-12.5f, "00:00", "00:00.000"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00", "00:00.000"},
        {std::numeric_limits<float>::infinity(), "00:00", "00:00.000"},
        {1e12f, "38:24", "38:24.000"},  // minutes mod 60 of a span far beyond an int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utils::GetTimeMMSS(c.seconds), c.mmss);
        EXPECT_EQ(Utils::GetTimeMMSSMMM(c.seconds), c.mmssmmm);
    }
    // The largest float must not crash or overflow; the components stay in range.
    const std::string huge = Utils::GetTimeMMSSMMM(std::numeric_limits<float>::max());
    // Nine characters are exactly the form "mm:ss.mmm", so no component has grown beyond its
    // width.
    EXPECT_EQ(huge.size(), 9u) << huge;
}

TEST(UtilsTest, SceneAndRegionNames) {
    EXPECT_EQ(Utils::GetLevelSceneName(7), "Level (7)");
    EXPECT_EQ(Utils::GetLevelSceneName(80), "Level (80)");
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // The first run of digits enclosed in parentheses wins, so "(x)" is passed over and "(4)" is
    // taken. A sign, a missing closing parenthesis or a number too large for an int gives no value
    // instead of a partial one.
    const Case cases[] = {
        {"Region (12)", 12},
        {"House (12) and (3)", 12},
        {"a ((7)", 7},
        {"(x) then (4)", 4},
        {"Region", std::nullopt},
        {"Region ()", std::nullopt},
        {"Region (-3)", std::nullopt},
        {"Region (99999999999)", std::nullopt},
        {"Region (5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::GetIntFromRegionName(c.name), c.number);
    }
}

TEST_F(SilentLog, MapTexts) {
    OrderedIntMap map;
    map[12] = 3;
    map[4] = 1;
    map[12] = 2;  // replaced in place
    // The map keeps the order of insertion, so key 12 stays ahead of 4. A key and its value share
    // the same position in the two arrays.
    EXPECT_EQ(Utils::DictionaryToJson(map), R"({"keys":[12,4],"values":[2,1]})");
    EXPECT_EQ(Utils::DictionaryToJson({}), R"({"keys":[],"values":[]})");

    const OrderedIntMap back = Utils::JsonToDictionary(Utils::DictionaryToJson(map));
    EXPECT_EQ(back, map);

    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> pairs;
    };
    // Pairs are formed by position. Key 7 has no value at its position and is left out, and when
    // key 4 is repeated the later value 3 replaces 1. Extra members and spaces are ignored.
    const Case cases[] = {
        {"", {}},
        {R"({"keys":[4,7],"values":[3]})", {{4, 3}}},
        {R"({"keys":[4,4],"values":[1,3]})", {{4, 3}}},
        {R"({ "keys" : [ 1 ], "values" : [ 2 ], "extra": true })", {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const OrderedIntMap parsed = Utils::JsonToDictionary(c.text);
        const std::vector<std::pair<int, int>> pairs(parsed.begin(), parsed.end());
        EXPECT_EQ(pairs, c.pairs);
    }
    // These texts are rejected as a whole: no JSON, missing arrays, a value of the wrong type, and
    // 3000000000, which is above the int limit of 2147483647. The Try form reports this as no
    // value, while the plain form returns an empty map, so its caller cannot tell bad text from a
    // map without pairs.
    for (const char* text : {"nope", "{}", R"({"keys":[1],"values":["2"]})",
                             R"({"keys":[1],"values":[3000000000]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Utils::TryJsonToDictionary(text).has_value());
        EXPECT_TRUE(Utils::JsonToDictionary(text).empty());
    }
}
