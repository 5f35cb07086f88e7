#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Frustum.h"

namespace engine {
class Camera;
}

// The level camera: keeps the view on the player's cat while it walks, pans
// with one finger (drifting a few frames after release), zooms with two by
// the field of view, and keeps the view inside the fence. A pan pauses the
// following; 3 s after the pan finger last moved, or on the HUD's recenter
// button, the camera glides back to the cat. It sits on the main camera's
// object and moves that object, never changing its height. The level
// controller hands it, at its set-up, the cat to follow, the fence and the
// way to show the recenter button.
class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)
  public:
    static inline engine::Ref<CameraController> singleton;

    static constexpr float PanSpeed = 10.0f;
    static constexpr float FollowCatSpeedX = 0.05f;
    static constexpr float FollowCatSpeedZ = 0.2f;
    static constexpr float ZoomSpeedTouch = 0.1f;
    static inline const glm::vec3 catCamDistance{0.0f, 4.63f, -13.0f};
    static constexpr std::array<float, 2> ZoomBounds{25.0f, 65.0f};
    static constexpr std::array<float, 2> ZoomDownMarginsBounds{9.0f, 6.0f};
    // Depth kept between the camera and the fence's far side.
    static constexpr float ZoomUpMargin = 13.0f;
    static constexpr float INERTIA_DECAY = 3.0f;
    static constexpr float RESUME_FOLLOW_SECONDS = 3.0f;
    static constexpr float RECENTER_BUTTON_DELAY = 0.1f;

    // --- gestures and following ---------------------------------------------
    bool IsPanningOrZooming() const { return panning || zooming; }
    void FollowCatAction();
    // One follow step; true when the camera moved.
    bool FollowCat();
    // Ends a pause at once and glides back to the cat.
    void Recenter();
    void PauseFollowCat();
    void StopRecenterCoroutines();

    // --- steps, public for the tests ------------------------------------------
    void HandleTouch();
    void PanCamera(const glm::vec3& newPanPosition);
    void ApplyInertia();
    void ZoomCamera(float offset, float speed);
    void ClampBasedOnFencesMargins(glm::vec3& offset) const;
    float GetExtrapolatedDownLimit() const;
    void MoveCameraBasedOnMargins();

    engine::Routine ToggleRecenterButton(bool active);
    engine::Routine ResumeFollowCat();
    engine::Routine CenterCamera();

    // --- lifecycle ----------------------------------------------------------
    void Awake() override;
    void Update() override;

    // --- from the level controller ------------------------------------------------
    // The fence's posts, its polygon and [minX, maxX, minZ, maxZ].
    void SetFence(std::vector<glm::vec3> posts, std::vector<glm::vec3> polygon,
                  std::vector<float> limits);
    engine::Ref<engine::Transform> player;
    std::function<void(bool)> setRecenterButtonActive;

    // --- state ----------------------------------------------------------------
    engine::Ref<engine::Camera> cam;
    glm::vec3 lastPanPosition{0.0f};
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    std::array<glm::vec2, 2> lastZoomPositions{};
    bool panning = false;
    bool zooming = false;
    float inertiaSpeed = 0.0f;
    glm::vec3 inertiaOffset{0.0f};
    bool pauseFollowCat = false;
    engine::RoutineHandle pauseFollowCatCoroutine;
    engine::RoutineHandle centerCoroutine;

  private:
    std::vector<glm::vec3> fencePosts;
    std::vector<glm::vec3> fencePolygon;
    std::vector<float> fenceLimits;

    void Pan();
    void Zoom();
    // The camera's frustum planes, or none when the camera is missing or its
    // planes are not usable numbers.
    bool GetPlanes(engine::FrustumPlanes& planes) const;
    // Moves the object sideways and in depth; a move that is not a finite
    // number is refused, so the camera keeps its last good place.
    void Move(float x, float z);
};
