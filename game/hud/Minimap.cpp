#include "game/hud/Minimap.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void Minimap::OnEnable() {
    // Each showing before the fence is known starts the configuration again:
    // hiding the camera's object ends a routine that was still waiting.
    if (!configured) StartCoroutine(ConfigureCamera());
}

void Minimap::LateUpdate() {
    FollowCat();
}

engine::Routine Minimap::ConfigureCamera() {
    std::vector<float> limits;
    while ((limits = getFencesLimits ? getFencesLimits() : std::vector<float>{}).size() < 4)
        co_await engine::NextFrame();
    if (limits.size() >= 4 && limits[0] <= limits[1] && limits[2] <= limits[3]) {
        minFenceX = limits[0];
        maxFenceX = limits[1];
        minFenceZ = limits[2];
        maxFenceZ = limits[3];
        configured = true;
        SetCameraSize();
    }
}

void Minimap::SetCameraSize() {
    engine::Camera* camera = miniMapCamera.Get();
    if (!camera) return;
    const float size = camera->GetOrthographicSize();
    const float width = maxFenceX - minFenceX;
    const float depth = maxFenceZ - minFenceZ;
    if (!(2.0f * size > width && 2.0f * size > depth)) return;
    camera->SetOrthographicSize(std::max(width, depth) / 2.0f);
    engine::Transform& at = camera->GetTransform();
    at.SetPosition(
        {(minFenceX + maxFenceX) / 2.0f, at.GetPosition().y, (minFenceZ + maxFenceZ) / 2.0f});
    fullView = true;
}

void Minimap::FollowCat() {
    // Until the fence is known there is nothing to keep the view inside.
    if (engine::Time::timeScale == 0.0f || fullView || !configured) return;
    engine::Camera* camera = miniMapCamera.Get();
    if (!camera || !player.Get()) return;
    engine::Transform& at = camera->GetTransform();
    at.SetPosition({GetXPosition(), at.GetPosition().y, GetZPosition()});
}

namespace {
// The view's centre on one axis: the fence's middle when the fence is
// narrower than the view, else the cat, held where the view's edge meets
// the fence's.
float Clamped(float cat, float size, float low, float high) {
    if (2.0f * size > high - low) return (low + high) / 2.0f;
    if (cat - size < low) return low + size;
    if (cat + size > high) return high - size;
    return cat;
}
}  // namespace

float Minimap::GetXPosition() const {
    const engine::Camera* camera = miniMapCamera.Get();
    const engine::Transform* cat = player.Get();
    if (!camera || !cat) return 0.0f;
    return Clamped(cat->GetPosition().x, camera->GetOrthographicSize(), minFenceX, maxFenceX);
}

float Minimap::GetZPosition() const {
    const engine::Camera* camera = miniMapCamera.Get();
    const engine::Transform* cat = player.Get();
    if (!camera || !cat) return 0.0f;
    return Clamped(cat->GetPosition().z, camera->GetOrthographicSize(), minFenceZ, maxFenceZ);
}
