#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

// A picture that flies to a point on the interface, shrinking from twice its
// size and spinning, then reports its arrival and removes itself. It runs on
// unscaled time so it lands while the game is paused.
class FlyingRewardAnimation : public engine::Component {
    ENGINE_COMPONENT(FlyingRewardAnimation)
  public:
    float moveSpeed = 8.0f;         // world units per second at the end of the flight
    float initialDistance = -1.0f;  // measured on the first frame; -1 until then
    float rotationSpeed = 800.0f;   // degrees per second
    float currentRotation = 0.0f;
    // Pixels of the interface per world unit of the speeds above. Our
    // canvases lay out in pixels; the speeds were tuned for a 2D canvas about
    // ten units high, so the level's bottle flies with 100 here.
    float unitScale = 1.0f;

    const std::function<void()>& GetCallback() const { return callback; }
    void SetCallback(std::function<void()> value) { callback = std::move(value); }
    glm::vec3 GetTarget() const { return target; }
    void SetTarget(const glm::vec3& value) { target = value; }

    float GetCurrentDistance(const glm::vec3& point) const;
    // One frame of the flight.
    void Animate();
    void SetImage(const std::string& sprite);

    void Update() override;

  private:
    void Arrive();

    std::function<void()> callback;
    glm::vec3 target{0.0f};
    bool arrived = false;
};
