/*
 * Throws small batches of hearts under a canvas until a timer ends the shower. StartThrowing
 * stores the canvas and its world-space corner and centre, then starts two coroutines. Throw
 * waits, spawns a batch from the stored values and starts its own successor, so the chain has no
 * end of its own and relies on StopAfter.
 */
#include "game/ui/ThrowHearts.h"

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AudioManager.h"

engine::Ref<ThrowHearts> ThrowHearts::singleton;

void ThrowHearts::Awake() {
    engine::ClaimPersistentInstance(singleton, *this);
}

void ThrowHearts::StartThrowing(engine::Canvas* target, float durationSeconds) {
    // A null target still starts both coroutines; Throw then finds no canvas and spawns nothing.
    canvas = engine::Ref<engine::Canvas>(target);
    if (target) {
        glm::vec2 size(0.0f);
        if (const auto* rect = target->GetGameObject().GetComponent<engine::RectTransform>()) {
            const engine::Rect area = rect->GetRect();
            size = glm::vec2(area.width, area.height);
        }
        leftBottomCorner =
            target->GetTransform().TransformPoint(glm::vec3(-size.x / 2.0f, -size.y / 2.0f, 0.0f));
        centre = target->GetTransform().TransformPoint(glm::vec3(0.0f));
    }
    StartCoroutine(Throw());
    StartCoroutine(StopAfter(durationSeconds));
}

engine::Routine ThrowHearts::StopAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Stops the coroutines of the whole component, so of two overlapping showers the first
    // deadline ends both.
    StopAllCoroutines();
}

engine::Routine ThrowHearts::Throw() {
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(0.1f, 0.5f));
    const int count = engine::Random::Range(1, 4);
    const engine::GameObject* heartTemplate = heart.Get();
    engine::Canvas* target = canvas.Get();
    // Hearts go under the canvas of this call; with it gone there is nowhere to put them.
    for (int i = 0; i < count && heartTemplate && target; ++i) {
        // Across the canvas's width, measured from its centre (the canvas
        // need not be centred on the world's origin).
        const float half = centre.x - leftBottomCorner.x;
        // With the corner at x = 2 and the centre at x = 10, half is 8 and a heart starts between
        // 2 and 18.
        const float x = centre.x + engine::Random::Range(-half, half);
        const glm::vec3 position(x, leftBottomCorner.y - 1.0f, leftBottomCorner.z);
        engine::GameObject* copy = engine::Instantiate(
            *heartTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &target->GetTransform());
        copy->GetTransform().SetLocalScale(glm::vec3(engine::Random::Range(0.2f, 1.2f)));
        copy->SetActive(true);
        Invoke<ThrowHearts>(&ThrowHearts::PlayBubbleWithDelay, 0.5f);
        engine::Destroy(copy, 3.0f);
    }
    StartCoroutine(Throw());
}

void ThrowHearts::PlayBubbleWithDelay() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayBubble(0.4f);
}
