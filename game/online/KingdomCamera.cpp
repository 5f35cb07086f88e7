/*
 * Turns one-finger drags into camera movement over the ground and lets it coast after release. On
 * each update HandleTouch leads to Pan or ApplyInertia, and both pass their ground offset through
 * ClampBasedOnMargins before moving. PanCamera leaves inertiaSpeed and inertiaOffset behind, and
 * the glide uses them up.
 */
#include "game/online/KingdomCamera.h"

#include "engine/input/Input.h"
#include "engine/render/GeometryUtility.h"
#include "engine/ui/EventSystem.h"

namespace {
// Indices into the frustum planes; they must match the order CalculateFrustumPlanes returns.
constexpr int LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3;
}  // namespace

void KingdomCamera::Awake() {
    if (!cam.Get()) cam = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void KingdomCamera::Update() {
    HandleTouch();
}

void KingdomCamera::HandleTouch() {
    const int touches = engine::Input::GetTouchCount();
    if (touches == 0) {
        if (inertiaSpeed > 0.0f) ApplyInertia();
        panning = false;
    } else if (touches == 1) {
        Pan();
    }
}

void KingdomCamera::Pan() {
    const engine::Touch touch = engine::Input::GetTouch(0);
    // The first contact only records where the drag starts and which finger owns it; moves of
    // another finger are ignored.
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = glm::vec3(touch.position, 0.0f);
        panFingerId = touch.fingerId;
        return;
    }
    if (touch.fingerId != panFingerId || touch.phase != engine::TouchPhase::Moved) return;
    if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return;
    PanCamera(glm::vec3(touch.position, 0.0f));
}

glm::vec3 KingdomCamera::GroundOffset(const glm::vec3& screenDelta) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return glm::vec3(0.0f);
    // A vector, not a point: the viewport's origin is subtracted away.
    const glm::vec3 d =
        camera->ScreenToViewportPoint(screenDelta) - camera->ScreenToViewportPoint(glm::vec3(0.0f));
    // The screen's vertical movement becomes movement along the ground's z axis.
    return {d.x, 0.0f, d.y};
}

void KingdomCamera::PanCamera(const glm::vec3& newPanPosition) {
    // Old minus new, so the map follows the finger: a drag to the right gives a negative x offset.
    glm::vec3 offset = GroundOffset(lastPanPosition - newPanPosition);
    if (glm::length(offset) < 0.001f && !panning) return;
    panning = true;
    inertiaSpeed = PanSpeed;
    offset = ClampBasedOnMargins(offset);
    // lastPanPosition is left alone here, so slow movement adds up until it is large enough to
    // apply.
    if (glm::length(offset) < 0.005f) return;
    GetTransform().Translate(glm::vec3(offset.x * PanSpeed, 0.0f, offset.z * PanSpeed));
    inertiaOffset = lastPanPosition - newPanPosition;
    lastPanPosition = newPanPosition;
}

void KingdomCamera::ApplyInertia() {
    const glm::vec3 offset = ClampBasedOnMargins(GroundOffset(inertiaOffset));
    GetTransform().Translate(glm::vec3(offset.x * inertiaSpeed, 0.0f, offset.z * inertiaSpeed));
    // Taken off once per call: from 70 in steps of 10 the glide lasts seven calls, at 70, 60 and
    // so on down to 10.
    inertiaSpeed -= inertiaDeceleration;
    if (inertiaSpeed < 1.0f) inertiaSpeed = 0.0f;
}

glm::vec3 KingdomCamera::ClampBasedOnMargins(glm::vec3 offset) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return offset;
    const engine::FrustumPlanes planes = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
    // A negative distance puts the corner outside that side of the view. A move that would push it
    // further out is dropped, while moving back stays possible.
    if (offset.z > 0.0f && planes[BOTTOM].GetDistanceToPoint(bottomLeftCorner) < 0.0f)
        offset.z = 0.0f;
    if (offset.z < 0.0f && planes[TOP].GetDistanceToPoint(topRightCorner) < 0.0f) offset.z = 0.0f;
    const float l = planes[LEFT].GetDistanceToPoint(bottomLeftCorner);
    const float r = planes[RIGHT].GetDistanceToPoint(bottomRightCorner);
    // Sideways, a move is dropped only while the opposite corner is inside its plane. With both
    // corners outside, the view lies within the map and may go either way.
    if ((l < 0.0f && offset.x > 0.0f && r > 0.0f) || (r < 0.0f && offset.x < 0.0f && l > 0.0f))
        offset.x = 0.0f;
    return offset;
}
