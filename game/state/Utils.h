#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <string>
#include <vector>

// Level number to stars, iterated in insertion order (a replaced entry keeps its place).
using OrderedIntMap = nlohmann::ordered_map<int, int>;

// Shared helpers: the fence polygon on the ground (x-z) plane, time texts,
// scene and region names, and the level-to-stars map text.
class Utils {
  public:
    // How many draws GenerateRandomPointInPolygons makes before it settles.
    static constexpr int MAX_RANDOM_POINT_TRIES = 10000;

    // Even-odd crossing test on x and z; y is ignored. No vertices: outside.
    static bool IsPointInsidePoligon(const glm::vec3& point,
                                     const std::vector<glm::vec3>& vertices);
    // Whether the edge start-end meets the line z = point.z at or to the right of the point.
    static bool IntersectsTheLine(const glm::vec3& start, const glm::vec3& end,
                                  const glm::vec3& point);
    // A uniform point (x, 0, z) inside the polygon, drawn within bounds (min x,
    // max x, min z, max z; the vertices' own box when bounds are not four values).
    // A polygon with no area to draw from never loops forever: after
    // MAX_RANDOM_POINT_TRIES misses the result is a fixed point inside: the
    // vertices' average when that passes the test, else the first centre of a
    // 32 x 32 grid over the vertices' box that does, else the first vertex
    // (x, 0, z). Fewer than 3 vertices give the first vertex at once, none (0, 0, 0).
    static glm::vec3 GenerateRandomPointInPolygons(const std::vector<glm::vec3>& vertices,
                                                   const std::vector<float>& bounds);

    // "Level (7)" for 7.
    static std::string GetLevelSceneName(int n);
    // "mm:ss" of the span rounded to the millisecond, hours dropped. A time that
    // is not a finite number reads as 0, a negative one is clamped to 0.
    static std::string GetTimeMMSS(float seconds);
    // "mm:ss.fff", the same way.
    static std::string GetTimeMMSSMMM(float seconds);

    // {"keys":[..],"values":[..]} in the map's order, no whitespace.
    static std::string DictionaryToJson(const OrderedIntMap& map);
    // The map of such a text; pairs up to the shorter array, a later pair with
    // the same key replacing an earlier one. Empty text: an empty map. Text
    // that is not of that shape: none.
    static std::optional<OrderedIntMap> TryJsonToDictionary(const std::string& text);
    // As TryJsonToDictionary, but a text of another shape gives an empty map
    // (and a log line).
    static OrderedIntMap JsonToDictionary(const std::string& text);

    // The number in the first "(digits)" of the name; none when the name holds
    // no such number or it does not fit an int.
    static std::optional<int> GetIntFromRegionName(const std::string& name);
};
