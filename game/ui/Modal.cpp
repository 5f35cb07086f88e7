/*
 * Opens a dialog by activating its object and closes it through an animation. Close starts the
 * closing state and leaves CloseWatcher to poll for its end; CloseNow then hides the object and
 * runs the callback, and also serves dialogs that cannot animate.
 */
#include "game/ui/Modal.h"

#include "engine/core/GameObject.h"

namespace {
// Seconds between two looks at the animator; the dialog may stay up about this long after its
// animation ends.
constexpr float CLOSE_POLL_SECONDS = 0.1f;
}  // namespace

void Modal::Awake() {
    GetAnimator();
}

engine::Animator* Modal::GetAnimator() {
    if (!animator) {
        animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
        // Dialogs animate while the game is paused.
        if (animator) animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    }
    return animator.Get();
}

void Modal::Open() {
    GetGameObject().SetActive(true);
}

void Modal::Close() {
    Close(nullptr);
}

void Modal::Close(std::function<void()> callback) {
    engine::Animator* closing = GetAnimator();
    // Without a close animation, or hidden already (routines cannot run on
    // an inactive object), the watcher would never finish.
    if (!closing || !closing->HasState(CLOSE_ANIMATION) || !GetGameObject().IsActiveInHierarchy()) {
        CloseNow(callback);
        return;
    }
    closing->Play(CLOSE_ANIMATION);
    StartCoroutine(CloseWatcher(std::move(callback)));
}

void Modal::CloseNow(const std::function<void()>& callback) {
    // Hidden before the callback runs, so a callback that opens this dialog again is not undone.
    GetGameObject().SetActive(false);
    if (callback) callback();
}

engine::Routine Modal::CloseWatcher(std::function<void()> callback) {
    while (true) {
        co_await engine::WaitForSecondsRealtime(CLOSE_POLL_SECONDS);
        engine::Animator* closing = GetAnimator();
        if (!closing) {
            CloseNow(callback);
            co_return;
        }
        const engine::AnimatorStateInfo state = closing->GetCurrentAnimatorStateInfo(0);
        // The name check keeps the progress of another state from counting as the end of this one.
        if (state.IsName(CLOSE_ANIMATION) && state.normalizedTime > 1.0f) {
            CloseNow(callback);
            co_return;
        }
    }
}
