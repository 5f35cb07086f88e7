/*
 * Keeps a registry of enabled cameras and converts points between world, camera, viewport and
 * screen space. World points pass through the world-to-camera and projection matrices to the
 * viewport, then through the pixel rect to the screen. The way back unprojects at a requested
 * depth and applies the camera's pose. Matrices and the pixel rect are rebuilt on each call from
 * the transform, the settings and Screen, so a change to these shows up in the next conversion. A
 * camera is found by Main and AllCameras only after OnEnable has registered it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Never freed: cameras unregister in their destructors, which may run during
// static destruction at exit.
std::vector<Camera*>& Registry() {
    // The pointers don't own their cameras, so a camera has to leave the list before its memory
    // goes away.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Keeps a division by w finite for points on the camera plane.
float SafeW(float w) {
    constexpr float tiny = 1e-7f;
    if (std::fabs(w) >= tiny) return w;
    // Keeping the sign leaves a point just behind the plane on its own side; exactly zero counts
    // as in front.
    return w < 0.0f ? -tiny : tiny;
}

}  // namespace

// The registered flag is deliberately not copied: the copy is not in the registry, and a copied
// true would make its OnEnable return without adding it.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic(other.orthographic),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      aspectOverride(other.aspectOverride),
      rect(other.rect),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor) {}

Camera::~Camera() {
    // Covers a camera destroyed while still enabled; after OnDisable this does nothing.
    Unregister();
}

Camera* Camera::Main() {
    for (Camera* camera : Registry())
        if (camera->IsActiveAndEnabled() && camera->CompareTag(MAIN_CAMERA_TAG)) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : Registry())
        if (camera->IsActiveAndEnabled()) out.push_back(camera);
    return out;
}

void Camera::OnEnable() {
    // A second enable would otherwise list the camera twice.
    if (registered) return;
    Registry().push_back(this);
    registered = true;
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered) return;
    auto& cameras = Registry();
    // Closes the gap without reordering the others, since Main picks the first match in enabling
    // order.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    registered = false;
}

void Camera::SetFieldOfView(float degrees) {
    // Perspective scaling divides by the tangent of half the angle, which is zero at 0 degrees and
    // unbounded at 180.
    fieldOfView = std::clamp(degrees, 1e-5f, 179.0f);
}

float Camera::GetAspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    const Rect pixels = GetPixelRect();
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float value) {
    // A rejected value leaves the previous override in place. Zero is the marker for "no
    // override", so it can't be set here.
    if (value > 0.0f && std::isfinite(value)) aspectOverride = value;
}

Rect Camera::GetPixelRect() const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clipped, not the size: x = -0.5 with width 1 gives edges 0 and 0.5, so on a
    // 1000 pixel wide screen the result starts at 0 and is 500 wide.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A negative width or height would put the far edge before the near one; it becomes an empty
    // rect instead.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 and more is undefined, so such layers
    // are answered first.
    if (layer < 0 || layer > 31) return false;
    return (cullingMask >> layer) & 1u;
}

glm::mat4 Camera::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (orthographic) {
        const float halfHeight = orthographicSize;
        // Size 5 with aspect 2 gives half extents of 10 by 5, a view 20 units wide and 10 high.
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::GetWorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    // The inverse of the unscaled pose: what lookAtLH(position, position +
    // forward, up) gives, without its degenerate cases.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 Camera::GetCameraToWorldMatrix() const {
    const Transform& transform = GetTransform();
    return glm::translate(glm::mat4(1.0f), transform.GetPosition()) *
           glm::mat4_cast(transform.GetRotation());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 cameraSpace = GetWorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = GetProjectionMatrix() * cameraSpace;
    const float w = SafeW(clip.w);
    // Maps -1..1 to 0..1, so a point straight ahead lands at 0.5. The third value is the
    // camera-space distance rather than clip depth, which lets the result go back into
    // ViewportToWorldPoint; it is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cameraSpace.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect pixels = GetPixelRect();
    // An empty rect divides by 1, so the result stays finite.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec2& viewport, float depthInFront) const {
    // Unproject the viewport point on the near and the far plane; the line
    // of sight through it passes both, for either projection.
    const glm::mat4 inverseProjection = glm::inverse(GetProjectionMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverseProjection * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= SafeW(nearPoint.w);
    farPoint /= SafeW(farPoint.w);
    const float span = farPoint.z - nearPoint.z;
    // Camera-space z varies linearly along the line: with planes at 1 and 101, depth 51 gives t =
    // 0.5. Depths outside the planes extrapolate, and coinciding planes yield the near point.
    const float t = span != 0.0f ? (depthInFront - nearPoint.z) / span : 0.0f;
    return glm::mix(glm::vec3(nearPoint), glm::vec3(farPoint), t);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec3 cameraSpace = ViewportToCameraSpace(glm::vec2(viewport), viewport.z);
    return glm::vec3(GetCameraToWorldMatrix() * glm::vec4(cameraSpace, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec2 point(viewport);
    // The viewport's own z plays no part; the two clip distances fix the ends of the segment.
    const glm::vec3 nearPoint = ViewportToCameraSpace(point, nearClipPlane);
    const glm::vec3 farPoint = ViewportToCameraSpace(point, farClipPlane);
    const glm::mat4 toWorld = GetCameraToWorldMatrix();
    const glm::vec3 origin = glm::vec3(toWorld * glm::vec4(nearPoint, 1.0f));
    // With w = 0 the camera's position drops out and only its rotation acts on the direction,
    // whose length here is still the near-to-far segment.
    const glm::vec3 direction = glm::vec3(toWorld * glm::vec4(farPoint - nearPoint, 0.0f));
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
