/*
 * Moves its object towards a target a little each frame, with speed and size both tied to the
 * share of the way still left. The starting distance is measured on the first frame, so the target
 * has to be set before then. Arrival runs the callback once and destroys the object.
 */
#include "game/hud/FlyingRewardAnimation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace {
constexpr float ARRIVAL_DISTANCE = 0.001f;
}

float FlyingRewardAnimation::GetCurrentDistance(const glm::vec3& point) const {
    return glm::distance(GetTransform().GetPosition(), point);
}

void FlyingRewardAnimation::Update() {
    Animate();
}

void FlyingRewardAnimation::Animate() {
    if (arrived) return;
    engine::Transform& transform = GetTransform();
    if (initialDistance == -1.0f) initialDistance = GetCurrentDistance(target);
    // Launched on its target (or a zero-length flight): there is no share of
    // the way to scale by, so it lands at once.
    if (initialDistance < ARRIVAL_DISTANCE) {
        Arrive();
        return;
    }

    const float delta = engine::Time::unscaledDeltaTime;
    const glm::vec3 position = transform.GetPosition();
    const float distance = GetCurrentDistance(target);
    // Falls from 2 at the start to 1 at the target, and the step uses it too: speed 8 with unit
    // scale 100 starts at 1600 units a second and ends near 800.
    const float scale = distance / initialDistance + 1.0f;
    transform.SetLocalScale(glm::vec3(scale));

    const float step = moveSpeed * unitScale * scale * delta;
    // A step that would overshoot lands exactly on the target, which also keeps the division below
    // away from zero.
    if (distance <= step) {
        transform.SetPosition(target);
    } else {
        transform.SetPosition(position + (target - position) / distance * step);
    }

    currentRotation += rotationSpeed * delta;
    transform.SetEulerAngles(glm::vec3(0.0f, 0.0f, currentRotation));

    if (GetCurrentDistance(target) < ARRIVAL_DISTANCE) Arrive();
}

void FlyingRewardAnimation::Arrive() {
    arrived = true;
    if (callback) callback();
    engine::Destroy(&GetGameObject());
}

void FlyingRewardAnimation::SetImage(const std::string& sprite) {
    if (auto* image = GetComponent<engine::Image>()) image->SetSprite(sprite);
}
