/*
 * Turns touches into camera moves and field of view changes, and otherwise eases the camera
 * towards the cat. Update reads the touch count: none runs the drift out, one pans, two zoom. A
 * pan sets pauseFollowCat and starts a timer, which ends in Recenter and a glide made of FollowCat
 * steps. Pan, drift and follow steps pass ClampBasedOnFencesMargins before Move, while a zoom is
 * corrected afterwards by MoveCameraBasedOnMargins. SetFence has to come first: with fewer than
 * four limits the clamp cancels every step.
 */
#include "game/hud/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

namespace {
constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
constexpr int LEFT = 0;
constexpr int RIGHT = 1;
// Fractions of the view, as ScreenToViewportPoint gives them: on a view 1000 pixels wide a
// sideways pan starts after 20 pixels and then moves in steps of at least 5.
constexpr float PAN_START_VIEWPORT = 0.02f;
constexpr float PAN_STEP_MIN = 0.005f;
constexpr float FOLLOW_CLOSE_ENOUGH = 0.1f;

bool IsPaused() {
    return engine::Time::timeScale == 0.0f;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// --- lifecycle ---------------------------------------------------------------------------

void CameraController::Awake() {
    cam = engine::Camera::Main();
    engine::ClaimFirstInstance(singleton, *this);
}

void CameraController::SetFence(std::vector<glm::vec3> posts, std::vector<glm::vec3> polygon,
                                std::vector<float> limits) {
    fencePosts = std::move(posts);
    fencePolygon = std::move(polygon);
    fenceLimits = std::move(limits);
}

void CameraController::Update() {
    HandleTouch();
}

// --- touches -------------------------------------------------------------------------------

void CameraController::HandleTouch() {
    if (IsPaused()) return;
    switch (engine::Input::GetTouchCount()) {
        // panning and zooming are cleared only here, once no finger is left, so lifting one of two
        // fingers does not yet let the camera follow the cat.
        case 0:
            if (inertiaSpeed > 0.0f) ApplyInertia();
            panning = false;
            zooming = false;
            wasZoomingLastFrame = false;
            break;
        case 1:
            Pan();
            break;
        case 2:
            Zoom();
            break;
        default:
            break;
    }
}

void CameraController::Pan() {
    wasZoomingLastFrame = false;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = glm::vec3(touch.position, 0.0f);
        panFingerId = touch.fingerId;
    } else if (touch.fingerId == panFingerId && touch.phase == engine::TouchPhase::Moved) {
        PanCamera(glm::vec3(touch.position, 0.0f));
    }
}

void CameraController::PanCamera(const glm::vec3& newPanPosition) {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    // Old minus new: a finger going right gives a negative x, so the camera goes left and the
    // scene follows the finger. Screen height turns into depth.
    const glm::vec3 v = camera->ScreenToViewportPoint(lastPanPosition - newPanPosition);
    glm::vec3 offset(v.x, 0.0f, v.y);
    // Short travel adds up from the touch-down point until it counts as a pan.
    if (glm::length(offset) < PAN_START_VIEWPORT && !panning) return;

    panning = true;
    PauseFollowCat();
    inertiaSpeed = PanSpeed;

    ClampBasedOnFencesMargins(offset);
    // lastPanPosition stays put on a step this small, so slow travel adds up to a later step
    // instead of getting lost.
    if (glm::length(offset) < PAN_STEP_MIN) return;
    Move(offset.x * PanSpeed, offset.z * PanSpeed);
    inertiaOffset = lastPanPosition - newPanPosition;
    lastPanPosition = newPanPosition;
}

void CameraController::ApplyInertia() {
    if (const engine::Camera* camera = cam.Get()) {
        const glm::vec3 v = camera->ScreenToViewportPoint(inertiaOffset);
        glm::vec3 offset(v.x, 0.0f, v.y);
        ClampBasedOnFencesMargins(offset);
        Move(offset.x * inertiaSpeed, offset.z * inertiaSpeed);
    }
    // Per frame, not per second: from 10 the drift runs four frames, at 10, 7, 4 and 1.
    inertiaSpeed -= INERTIA_DECAY;
    if (inertiaSpeed < 1.0f) inertiaSpeed = 0.0f;
}

void CameraController::Zoom() {
    zooming = true;
    const std::array<glm::vec2, 2> positions{engine::Input::GetTouch(0).position,
                                             engine::Input::GetTouch(1).position};
    // The first two-finger frame only records the positions, since there is no earlier distance to
    // compare with.
    if (wasZoomingLastFrame) {
        const float change = glm::distance(positions[0], positions[1]) -
                             glm::distance(lastZoomPositions[0], lastZoomPositions[1]);
        ZoomCamera(change, ZoomSpeedTouch);
    } else {
        wasZoomingLastFrame = true;
    }
    lastZoomPositions = positions;
}

void CameraController::ZoomCamera(float offset, float speed) {
    engine::Camera* camera = cam.Get();
    if (offset == 0.0f || !camera) return;
    // Spreading the fingers by 50 pixels narrows the view by 50 x 0.1 = 5 degrees, within 25 to
    // 65.
    camera->SetFieldOfView(
        std::clamp(camera->GetFieldOfView() - offset * speed, ZoomBounds[0], ZoomBounds[1]));
    MoveCameraBasedOnMargins();
}

// --- the fence ---------------------------------------------------------------------------------

bool CameraController::GetPlanes(engine::FrustumPlanes& planes) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return false;
    planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    for (const engine::Plane& plane : planes)
        if (!IsFinite(plane.normal) || !std::isfinite(plane.distance) ||
            plane.normal == glm::vec3(0.0f))
            return false;
    return true;
}

void CameraController::ClampBasedOnFencesMargins(glm::vec3& offset) const {
    engine::FrustumPlanes planes;
    if (fenceLimits.size() < 4 || !GetPlanes(planes)) {
        // Nothing tells where the fence lies in the view: no move is safe.
        offset = glm::vec3(0.0f);
        return;
    }
    const float cameraZ = cam.Get()->GetTransform().GetPosition().z;
    float minLeft = 0.0f;
    float minRight = 0.0f;
    for (const glm::vec3& post : fencePosts) {
        if (post.z < cameraZ) continue;
        minLeft = std::min(minLeft, planes[LEFT].GetDistanceToPoint(post));
        minRight = std::min(minRight, planes[RIGHT].GetDistanceToPoint(post));
    }
    // A negative distance is a post beyond that edge of the view, and so room to move: offset.x
    // -0.5 with minLeft -0.2 becomes -0.2, and with no post beyond the edge it becomes 0.
    if (offset.x < 0.0f) offset.x = minLeft < 0.0f ? std::max(offset.x, minLeft) : 0.0f;
    if (offset.x > 0.0f) offset.x = minRight < 0.0f ? std::min(offset.x, -minRight) : 0.0f;

    const std::vector<float>& limits = fenceLimits;
    const float z = GetTransform().GetPosition().z;
    if (offset.z < 0.0f && z + GetExtrapolatedDownLimit() < limits[2]) {
        offset.z = 0.0f;
        return;
    }
    if (offset.z > 0.0f && z + ZoomUpMargin > limits[3]) offset.z = 0.0f;
}

float CameraController::GetExtrapolatedDownLimit() const {
    const engine::Camera* camera = cam.Get();
    const float fov = camera ? camera->GetFieldOfView() : ZoomBounds[0];
    // Linear between the two bounds: 9 at 25 degrees, 6 at 65, and 9 - 3 x 20 / 40 = 7.5 at 45.
    return ZoomDownMarginsBounds[0] + (ZoomDownMarginsBounds[1] - ZoomDownMarginsBounds[0]) *
                                          (fov - ZoomBounds[0]) / (ZoomBounds[1] - ZoomBounds[0]);
}

void CameraController::MoveCameraBasedOnMargins() {
    engine::FrustumPlanes planes;
    if (fenceLimits.size() < 4 || !GetPlanes(planes)) return;
    const float cameraZ = cam.Get()->GetTransform().GetPosition().z;

    float minLeft = FLOAT_MAX;
    float minRight = FLOAT_MAX;
    bool any = false;
    for (const glm::vec3& point : fencePolygon) {
        if (point.z < cameraZ) continue;
        any = true;
        minLeft = std::min(minLeft, planes[LEFT].GetDistanceToPoint(point));
        minRight = std::min(minRight, planes[RIGHT].GetDistanceToPoint(point));
    }
    // With no fence point ahead there is no side to step towards: the
    // camera stays where it is rather than leaping by the search's start value.
    float x = 0.0f;
    if (any) {
        // A least distance of 0 or more means that no point lies beyond the edge, so the view
        // reaches past the fence: minRight 2 gives a step of 0.2 to the left. When both sides are
        // overshot, the right one decides.
        if (minRight >= 0.0f) {
            x = -ZoomSpeedTouch * minRight;
        } else if (minLeft >= 0.0f) {
            x = ZoomSpeedTouch * minLeft;
        }
    }

    float z = 0.0f;
    const std::vector<float>& limits = fenceLimits;
    if (!fencePolygon.empty()) {
        const float position = GetTransform().GetPosition().z;
        // With the camera at 30 and limits[3] at 40, 40 - 13 - 30 = -3 gives a step back of 0.3.
        // If both ends call for a step, the near end below wins.
        const float over = limits[3] - ZoomUpMargin - position;
        if (over < 0.0f) z = ZoomSpeedTouch * over;
        const float under = limits[2] - GetExtrapolatedDownLimit() - position;
        if (under > 0.0f) z = ZoomSpeedTouch * under;
    }
    Move(x, z);
}

void CameraController::Move(float x, float z) {
    const glm::vec3 delta(x, 0.0f, z);
    // One NaN in the position would stay there, as each later move adds to it.
    if (!IsFinite(delta) || delta == glm::vec3(0.0f)) return;
    if (!IsFinite(GetTransform().GetPosition() + delta)) return;
    GetTransform().Translate(delta);
}

// --- following the cat ---------------------------------------------------------------------------

void CameraController::FollowCatAction() {
    FollowCat();
}

bool CameraController::FollowCat() {
    if (panning || zooming || pauseFollowCat || IsPaused()) return false;
    const engine::Transform* cat = player.Get();
    if (!cat) return false;
    const glm::vec3 gap = cat->GetPosition() + catCamDistance - GetTransform().GetPosition();
    if (glm::length(gap) < FOLLOW_CLOSE_ENOUGH) return false;
    // A share of the gap per call, so the glide slows as it nears: a gap of 2 gives 0.1 sideways
    // and 0.4 in depth.
    glm::vec3 step(gap.x * FollowCatSpeedX, 0.0f, gap.z * FollowCatSpeedZ);
    ClampBasedOnFencesMargins(step);
    Move(step.x, step.z);
    return true;
}

void CameraController::PauseFollowCat() {
    pauseFollowCat = true;
    // Runs on each pan step, so the old timer must be stopped before a new handle replaces it;
    // otherwise it would end the pause too early.
    StopRecenterCoroutines();
    StartCoroutine(ToggleRecenterButton(true));
    pauseFollowCatCoroutine = StartCoroutine(ResumeFollowCat());
}

void CameraController::Recenter() {
    StopRecenterCoroutines();
    // Cleared before CenterCamera runs, whose first FollowCat would return false under the pause
    // and end the glide at once.
    pauseFollowCat = false;
    centerCoroutine = StartCoroutine(CenterCamera());
    FollowCat();
    StartCoroutine(ToggleRecenterButton(false));
}

void CameraController::StopRecenterCoroutines() {
    if (pauseFollowCatCoroutine) StopCoroutine(pauseFollowCatCoroutine);
    if (centerCoroutine) StopCoroutine(centerCoroutine);
}

engine::Routine CameraController::ToggleRecenterButton(bool active) {
    co_await engine::WaitForSeconds(RECENTER_BUTTON_DELAY);
    if (setRecenterButtonActive) setRecenterButtonActive(active);
}

engine::Routine CameraController::ResumeFollowCat() {
    co_await engine::WaitForSeconds(RESUME_FOLLOW_SECONDS);
    Recenter();
}

// Ends with the first FollowCat that returns false: close enough, a new gesture, a pause, or no
// cat to follow.
engine::Routine CameraController::CenterCamera() {
    while (FollowCat()) co_await engine::NextFrame();
}
