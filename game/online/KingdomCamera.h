#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// Drags the kingdom map with one finger, glides a little after the finger
// lifts, and stops a move that would take the map's edges out of view.
class KingdomCamera : public engine::Component {
    ENGINE_COMPONENT(KingdomCamera)
  public:
    static inline float PanSpeed = 70.0f;
    static inline float inertiaDeceleration = 10.0f;

    void Awake() override;
    void Update() override;

    void HandleTouch();
    void Pan();
    void PanCamera(const glm::vec3& newPanPosition);
    void ApplyInertia();
    glm::vec3 ClampBasedOnMargins(glm::vec3 offset) const;

    glm::vec3 bottomLeftCorner{-2.76f, 0.0f, -3.01f};
    glm::vec3 bottomRightCorner{117.24f, 0.0f, -3.01f};
    glm::vec3 topRightCorner{117.24f, 0.0f, 76.99f};
    engine::Ref<engine::Camera> cam;
    glm::vec3 lastPanPosition{0.0f};
    int panFingerId = 0;
    bool panning = false;
    float inertiaSpeed = 0.0f;
    glm::vec3 inertiaOffset{0.0f};

  private:
    // The screen movement as the ground offset it stands for.
    glm::vec3 GroundOffset(const glm::vec3& screenDelta) const;
};
