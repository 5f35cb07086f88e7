#pragma once

#include <glm/glm.hpp>
#include <optional>

class CustomAIPath;

// Where the roaming characters (dogs, lizards, the wandering animals, the
// female cat) may head: points inside the fence that the path graph links
// to where they stand.
class WanderPoint {
  public:
    // Random points drawn before a character gives up for this step. A farm
    // whose graph is cut in two would otherwise draw for ever in one frame.
    static constexpr int MAX_DRAWS = 32;

    // A random point inside the fence polygon, moved onto the nearest graph
    // point, reachable from `from`; nothing when MAX_DRAWS draws found none
    // (or there is no level with a fence). The caller then stays where it
    // is until its next step draws again.
    static std::optional<glm::vec3> Draw(const glm::vec3& from);
    // Whether the graph nodes nearest to from and to are linked; true
    // without a graph (an agent then walks straight).
    static bool HasPath(const glm::vec3& from, const glm::vec3& to);
    // The nearest graph point, or the point itself without a graph.
    static glm::vec3 NearestGraphPoint(const glm::vec3& point);
    // The agent is done with its walk: at its destination, or at the end of
    // a path that cannot take it nearer.
    static bool HasArrived(const CustomAIPath& agent);
};
