#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class LevelsMenu;

// Slides the levels map's camera under one finger, lets it glide a few frames
// after the finger lifts, and keeps it inside a fixed rectangle of the
// ground. Sits on the camera's object. While a drag moves the map the map
// takes no tap on a house.
class PanLevelsMenu : public engine::Component {
    ENGINE_COMPONENT(PanLevelsMenu)
  public:
    // World units per unit of viewport offset while dragging; the glide's first speed.
    static constexpr float PanSpeed = 25.0f;
    static constexpr float MIN_X = -3.0f;
    static constexpr float MAX_X = 370.0f;
    static constexpr float MIN_Z = 20.0f;
    static constexpr float MAX_Z = 30.0f;
    // The glide loses this much speed a frame and stops below 1.
    static constexpr float INERTIA_STEP = 3.0f;
    // A move shorter than this share of the screen is not a drag (yet).
    static constexpr float MIN_PAN_OFFSET = 0.005f;

    static engine::Ref<PanLevelsMenu> singleton;

    bool IsPanning() const { return panning; }

    void Awake() override;
    void Update() override;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<LevelsMenu> levelsMenu;

    // --- state -----------------------------------------------------------------------
    engine::Ref<engine::Camera> cam;
    glm::vec3 lastPanPosition{0.0f};
    int panFingerId = 0;
    bool panning = false;
    float inertiaSpeed = 0.0f;
    glm::vec3 inertiaOffset{0.0f};

  private:
    void PanCamera(const glm::vec3& position);
    void ApplyInertia();
    // Puts the camera on a limit the offset would cross, and drops that part
    // of the offset.
    void ClampBasedOnMargins(glm::vec3& offset);
    void Move(const glm::vec3& offset, float speed);
};
