/*
 * Turns the object a full circle every 1.8 seconds, whatever the frame rate.
 */
#include "game/characters/Dizziness.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Dizziness::Update() {
    GetTransform().Rotate(glm::vec3(0.0f, DEGREES_PER_SECOND * engine::Time::deltaTime, 0.0f));
}
