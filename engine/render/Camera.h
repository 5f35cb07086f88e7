#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/ui/Rect.h"

namespace engine {

// A view into the world from its object's transform, looking along the
// object's +Z with +Y up. Perspective (vertical field of view) or
// orthographic (half the view height). Space conventions, as a phone
// engine's:
//   screen points:   pixels from the bottom-left of the screen, z = distance
//                    in world units in front of the camera along its forward;
//   viewport points: 0..1 from the bottom-left of this camera's rect, same z.
// Camera space is left-handed (+Z forward), so GetWorldToCameraMatrix is
// glm::lookAtLH of the transform and GetProjectionMatrix is
// glm::perspectiveLH_NO / orthoLH_NO (OpenGL depth -1..1).
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera, on an object active in the hierarchy, whose
    // object is tagged "MainCamera"; nullptr when there is none. Cameras are
    // looked at in the order they were enabled.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    // --- projection ----------------------------------------------------------
    bool IsOrthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical, in degrees; kept within (0, 179].
    float GetFieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the height of the view in world units.
    float GetOrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float GetNearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float GetFarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    // Width over height of the pixel rect, unless set explicitly.
    float GetAspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectOverride = 0.0f; }

    // --- placement on the screen ---------------------------------------------
    // Viewport rect, 0..1 of the screen from the bottom-left.
    Rect GetRect() const { return rect; }
    void SetRect(const Rect& value) { rect = value; }
    // The viewport rect in pixels of the current Screen, clipped to the screen.
    Rect GetPixelRect() const;
    float GetPixelWidth() const { return GetPixelRect().width; }
    float GetPixelHeight() const { return GetPixelRect().height; }
    // Cameras draw in increasing depth; a later one draws over an earlier.
    float GetDepth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t GetCullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t value) { cullingMask = value; }
    bool DrawsLayer(int layer) const;
    ClearFlags GetClearFlags() const { return clearFlags; }
    void SetClearFlags(ClearFlags value) { clearFlags = value; }
    glm::vec4 GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const glm::vec4& value) { backgroundColor = value; }

    // --- matrices ------------------------------------------------------------
    glm::mat4 GetProjectionMatrix() const;
    glm::mat4 GetWorldToCameraMatrix() const;
    glm::mat4 GetCameraToWorldMatrix() const;

    // --- conversions -----------------------------------------------------------
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // z is the distance in front of the camera at which the point lies.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point (z ignored); along the view for
    // an orthographic camera.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const {
        return ScreenPointToRay(glm::vec3(screen, 0.0f));
    }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Camera-space point on the line of sight through a viewport point, at
    // camera-space depth `depthInFront`.
    glm::vec3 ViewportToCameraSpace(const glm::vec2& viewport, float depthInFront) const;
    void Unregister();

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspectOverride = 0.0f;  // 0: from the pixel rect
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool registered = false;
};

}  // namespace engine
