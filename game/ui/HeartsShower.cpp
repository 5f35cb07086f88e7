/*
 * Throws waves of short-lived heart clones from just below a frame's lower edge. ThrowWave takes
 * the corner that LeftBottomCorner computes and mirrors its x to get the right edge.
 */
#include "game/ui/HeartsShower.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

glm::vec3 HeartsShower::LeftBottomCorner(const engine::RectTransform& frame) {
    const engine::Rect area = frame.GetRect();
    // A 1920 x 1080 frame gives (-960, -540, 0), so ThrowWave draws x between -960 and 960 and
    // starts hearts at y = -541.
    return glm::vec3(-area.width / 2.0f, -area.height / 2.0f, 0.0f);
}

int HeartsShower::ThrowWave(const engine::GameObject* heart, engine::RectTransform& frame,
                            const glm::vec3& leftBottomCorner) {
    const int count = engine::Random::Range(MIN_HEARTS, MAX_HEARTS_EXCLUSIVE);
    if (!heart) return 0;
    for (int i = 0; i < count; ++i) {
        const float x = engine::Random::Range(leftBottomCorner.x, -leftBottomCorner.x);
        engine::GameObject* copy = engine::Instantiate(*heart, &frame);
        engine::Transform& placement = copy->GetTransform();
        placement.SetLocalPosition(
            glm::vec3(x, leftBottomCorner.y - BELOW_EDGE, leftBottomCorner.z));
        placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const float scale = engine::Random::Range(MIN_SCALE, MAX_SCALE);
        placement.SetLocalScale(glm::vec3(scale));
        // Activated last, so a clone of an inactive template appears already placed and sized.
        copy->SetActive(true);
        engine::Destroy(copy, HEART_SECONDS);
    }
    return count;
}
