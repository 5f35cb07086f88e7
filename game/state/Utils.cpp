/*
 * Offers polygon tests and random points on the x-z plane, time texts, a JSON form of integer
 * maps, and the number inside a region's name. A random point is sought by sampling a box a
 * limited number of times, then by a fixed fallback; both judge candidates with the same
 * edge-crossing test. The two time texts share one split into parts. Map decoding has a strict
 * form that reports bad text as none and a lenient one that logs a warning and gives an empty map.
 */
#include "game/state/Utils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/state/PurloCatConstants.h"

namespace {

// Minutes and seconds stay within 0 to 59 and milliseconds within 0 to 999; hours have no field.
struct TimeParts {
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

// Rounds to the nearest millisecond (halves away from zero), then splits;
// every step is in double so huge spans do not overflow an integer.
TimeParts SplitTime(float seconds) {
    const double value = static_cast<double>(seconds);
    // NaN, infinities, zero and negative spans all read as zero time, which also keeps the integer
    // casts below in range.
    if (!std::isfinite(value) || value <= 0.0) {
        return {};
    }
    // Rounding comes before the split so that it carries: 59.9996 s becomes 60,000 ms, giving 1
    // minute and 0 seconds instead of 59 seconds and 1000 ms.
    const double totalMilliseconds = std::round(value * 1000.0);
    const double totalSeconds = std::floor(totalMilliseconds / 1000.0);
    const double totalMinutes = std::floor(totalSeconds / 60.0);
    TimeParts parts;
    parts.milliseconds = static_cast<int>(std::fmod(totalMilliseconds, 1000.0));
    parts.seconds = static_cast<int>(std::fmod(totalSeconds, 60.0));
    // Whole hours are dropped: 3661 s leaves 1 minute and 1 second.
    parts.minutes = static_cast<int>(std::fmod(totalMinutes, 60.0));
    return parts;
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof(text), "%02d", value);
    return text;
}

// The fallback uses no randomness, so the same vertices give the same point. It tries the average,
// then a grid, then the first vertex, and the result's y is 0 throughout.
glm::vec3 SettledPoint(const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 average(0.0f);
    for (const glm::vec3& vertex : vertices) {
        average += vertex;
    }
    average /= static_cast<float>(vertices.size());
    average.y = 0.0f;
    // Fewer than three vertices enclose no area, so the first one stands in for a point inside.
    if (vertices.size() < 3) {
        return glm::vec3(vertices.front().x, 0.0f, vertices.front().z);
    }
    if (Utils::IsPointInsidePoligon(average, vertices)) {
        return average;
    }
    // A concave fence's average can lie outside it: scan cell centres of its box.
    glm::vec2 low(vertices.front().x, vertices.front().z);
    glm::vec2 high = low;
    for (const glm::vec3& vertex : vertices) {
        low = glm::min(low, glm::vec2(vertex.x, vertex.z));
        high = glm::max(high, glm::vec2(vertex.x, vertex.z));
    }
    // The box is cut into 32 by 32 cells and the first centre found inside wins, going by rising z
    // and then rising x. With a box 64 wide, cells are 2 wide and the first centre is 1 from the
    // edge. A sliver can slip between the centres, in which case the first vertex is returned.
    constexpr int CELLS = 32;
    const glm::vec2 cell = (high - low) / static_cast<float>(CELLS);
    for (int row = 0; row < CELLS; ++row) {
        for (int column = 0; column < CELLS; ++column) {
            const glm::vec3 centre(low.x + (static_cast<float>(column) + 0.5f) * cell.x, 0.0f,
                                   low.y + (static_cast<float>(row) + 0.5f) * cell.y);
            if (Utils::IsPointInsidePoligon(centre, vertices)) {
                return centre;
            }
        }
    }
    return glm::vec3(vertices.front().x, 0.0f, vertices.front().z);
}

std::optional<int> ReadInt(const nlohmann::json& value) {
    // A number written with a fraction, even 3.0, is not an integer to the parser and is refused.
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    // Unsigned values need their own test: 2^64 - 1 read as signed would become -1 and pass the
    // range check below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT32_MAX) {
        return std::nullopt;
    }
    if (number < INT32_MIN || number > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

}  // namespace

// Counts the edges met by a ray from the point towards larger x; an odd count means inside. For
// the square from (0, 0) to (4, 4) and the point (1, 1), only the edge at x = 4 counts, so the
// point is inside. The direction in which the vertices run does not matter.
bool Utils::IsPointInsidePoligon(const glm::vec3& point, const std::vector<glm::vec3>& vertices) {
    if (vertices.empty()) {
        return false;
    }
    int crossings = 0;
    const std::size_t count = vertices.size();
    for (std::size_t i = 1; i <= count; ++i) {
        // The modulo joins the last vertex to the first, so the list need not repeat its first
        // vertex to close the shape.
        if (IntersectsTheLine(vertices[i - 1], vertices[i % count], point)) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}

// Edges wholly above or below the point's z are ruled out first; otherwise the edge's x at that z
// is interpolated. From (4, 0) to (8, 4) at z = 1 it is 5, so a point with x up to 5 counts as
// crossing.
bool Utils::IntersectsTheLine(const glm::vec3& start, const glm::vec3& end,
                              const glm::vec3& point) {
    if (start.z > point.z && end.z > point.z) {
        return false;
    }
    if (start.z < point.z && end.z < point.z) {
        return false;
    }
    // A horizontal edge on the line gives 0/0 = NaN, and a comparison with NaN is false.
    const float crossingX = start.x + (end.x - start.x) * ((point.z - start.z) / (end.z - start.z));
    return point.x <= crossingX;
}

glm::vec3 Utils::GenerateRandomPointInPolygons(const std::vector<glm::vec3>& vertices,
                                               const std::vector<float>& bounds) {
    if (vertices.size() < 3) {
        return SettledPoint(vertices);
    }
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    // Four bounds are taken as given, in the order min x, max x, min z, max z. They should enclose
    // the polygon, since parts outside them cannot be picked; with another count the box is worked
    // out from the vertices.
    if (bounds.size() == 4) {
        minX = bounds[0];
        maxX = bounds[1];
        minZ = bounds[2];
        maxZ = bounds[3];
    } else {
        // Starting from a vertex instead of zero keeps the box from stretching to the origin when
        // the polygon lies away from it.
        minX = maxX = vertices.front().x;
        minZ = maxZ = vertices.front().z;
        for (const glm::vec3& vertex : vertices) {
            minX = std::min(minX, vertex.x);
            maxX = std::max(maxX, vertex.x);
            minZ = std::min(minZ, vertex.z);
            maxZ = std::max(maxZ, vertex.z);
        }
    }
    // The limit on tries keeps a very thin or flat polygon from holding the loop forever.
    for (int attempt = 0; attempt < MAX_RANDOM_POINT_TRIES; ++attempt) {
        const float x = engine::Random::Range(minX, maxX);
        const float z = engine::Random::Range(minZ, maxZ);
        const glm::vec3 candidate(x, 0.0f, z);
        if (IsPointInsidePoligon(candidate, vertices)) {
            return candidate;
        }
    }
    engine::Log::Warning("No random point found inside the polygon of " +
                         std::to_string(vertices.size()) + " vertices; using a fixed point");
    return SettledPoint(vertices);
}

std::string Utils::GetLevelSceneName(int n) {
    return "Level (" + std::to_string(n) + ")";
}

// The fraction is dropped after rounding to milliseconds: 59.9 s gives "00:59", while 59.9996 s
// gives "01:00".
std::string Utils::GetTimeMMSS(float seconds) {
    const TimeParts parts = SplitTime(seconds);
    return TwoDigits(parts.minutes) + PurloCatConstants::SEMICOLON + TwoDigits(parts.seconds);
}

// For example, 75.25 s gives "01:15.250".
std::string Utils::GetTimeMMSSMMM(float seconds) {
    const TimeParts parts = SplitTime(seconds);
    char millis[8];
    std::snprintf(millis, sizeof(millis), "%03d", parts.milliseconds);
    return TwoDigits(parts.minutes) + PurloCatConstants::SEMICOLON + TwoDigits(parts.seconds) +
           "." + millis;
}

// Writes two parallel arrays in the map's iteration order: 7 to 3 followed by 2 to 1 becomes
// {"keys":[7,2],"values":[3,1]}.
std::string Utils::DictionaryToJson(const OrderedIntMap& map) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["keys"] = nlohmann::ordered_json::array();
    record["values"] = nlohmann::ordered_json::array();
    for (const auto& [key, value] : map) {
        record["keys"].push_back(key);
        record["values"].push_back(value);
    }
    return record.dump();
}

std::optional<OrderedIntMap> Utils::TryJsonToDictionary(const std::string& text) {
    // Empty text counts as an empty map, unlike malformed text, which gives none.
    if (text.empty()) {
        return OrderedIntMap();
    }
    // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
    // value.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return std::nullopt;
    }
    const auto keys = record.find("keys");
    const auto values = record.find("values");
    if (keys == record.end() || values == record.end() || !keys->is_array() ||
        !values->is_array()) {
        return std::nullopt;
    }
    // The ordered map finds a key by a linear scan; decoding through an index
    // keeps a long text linear instead of quadratic.
    std::vector<std::pair<int, int>> pairs;
    std::unordered_map<int, std::size_t> positions;
    // When the arrays differ in length, the surplus entries of the longer one are ignored.
    const std::size_t count = std::min(keys->size(), values->size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<int> key = ReadInt((*keys)[i]);
        const std::optional<int> value = ReadInt((*values)[i]);
        if (!key || !value) {
            return std::nullopt;
        }
        // A repeated key keeps its first position but takes its last value: keys [7,2,7] with
        // values [1,2,3] give 7 to 3, then 2 to 2.
        const auto [position, added] = positions.try_emplace(*key, pairs.size());
        if (added) {
            pairs.emplace_back(*key, *value);
        } else {
            pairs[position->second].second = *value;
        }
    }
    return OrderedIntMap(pairs.begin(), pairs.end());
}

OrderedIntMap Utils::JsonToDictionary(const std::string& text) {
    std::optional<OrderedIntMap> map = TryJsonToDictionary(text);
    if (!map) {
        engine::Log::Warning(
            "A level-to-stars text is not of the {\"keys\",\"values\"} shape; "
            "reading it as empty");
        return OrderedIntMap();
    }
    return std::move(*map);
}

// Takes the first group of digits enclosed directly in parentheses: "A (x) (7)" gives 7, because
// "(x)" is passed over.
std::optional<int> Utils::GetIntFromRegionName(const std::string& name) {
    for (std::size_t open = name.find('('); open != std::string::npos;
         open = name.find('(', open + 1)) {
        std::size_t end = open + 1;
        // The cast matters because isdigit is undefined for negative char values, which non-ASCII
        // bytes can have.
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) {
            ++end;
        }
        // Empty parentheses, or digits not followed at once by a closing one, are no match, and
        // the search moves on to the next opening parenthesis.
        if (end == open + 1 || end >= name.size() || name[end] != ')') {
            continue;
        }
        int number = 0;
        const auto [stop, error] =
            std::from_chars(name.data() + open + 1, name.data() + end, number);
        if (error != std::errc() || stop != name.data() + end) {
            return std::nullopt;  // the first match's number does not fit
        }
        return number;
    }
    return std::nullopt;
}
