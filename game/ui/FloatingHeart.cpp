/*
 * Moves a heart upwards by each frame's time while a sine of its age swings it about its starting
 * x.
 */
#include "game/ui/FloatingHeart.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FloatingHeart::Start() {
    startX = GetTransform().GetLocalPosition().x;
}

void FloatingHeart::Update() {
    age += engine::Time::deltaTime;
    engine::Transform& placement = GetTransform();
    glm::vec3 position = placement.GetLocalPosition();
    position.y += riseSpeed * engine::Time::deltaTime;
    // Measured from startX, so the sway does not drift; at 0.8 swings a second it first peaks 30
    // units to the right after 0.3125 s.
    position.x = startX + swayWidth * std::sin(age * swayRate * 2.0f * 3.14159265f);
    placement.SetLocalPosition(position);
}
