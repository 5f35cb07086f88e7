#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/CustomAIPath.h"

// The tractor drives back and forth along its waypoints for ever: 1, 2, ...,
// last, last - 1, ..., 0, 1, ... A cat that touches it is thrown (the cat's
// contact and the coordinator's throw). A route of fewer than two waypoints
// leaves it standing, with a log line.
class Tractor : public engine::Component {
    ENGINE_COMPONENT(Tractor)
  public:
    static inline const std::string TAG = "tractor";
    // Seconds between two looks whether the waypoint is reached.
    static constexpr float MOVE_CHECK_SECONDS = 0.5f;

    void SetInitialPoint();
    void ChangeDestination();
    // The repeated look: on to the next waypoint once the agent is there.
    void Move();
    bool IsDriving() const { return path.size() >= 2; }

    void Start() override;

    // --- set in the scene ------------------------------------------------------------
    std::vector<glm::vec3> path;
    float speed = 1.0f;
    engine::Ref<CustomAIPath> aiPath;

    glm::vec3 destination{0.0f};
    int pathIndex = 0;
    int pathDirection = 0;
};
