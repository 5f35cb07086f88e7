/*
 * Opens the modal, runs the dots and the time-out side by side, and lets the closing flag make
 * sure that only the first call to StopLoading has an effect.
 */
#include "game/online/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/state/PurloCatConstants.h"

void Loading::StartLoading(std::function<void()> timeoutCallback) {
    if (Modal* dialog = modal.Get()) dialog->Open();
    StartCoroutine(Dots());
    StartCoroutine(TimeOut(std::move(timeoutCallback)));
}

void Loading::StopLoading() {
    if (closing) return;
    closing = true;
    engine::GameObject* overlay = &GetGameObject();
    Modal* dialog = modal.Get();
    if (!dialog || !overlay->IsActiveInHierarchy()) {
        engine::Destroy(overlay);
        return;
    }
    // The overlay may be gone when the close finishes, so the callback holds a Ref and checks it.
    engine::Ref<engine::GameObject> self(overlay);
    dialog->Close([self] {
        if (engine::GameObject* gone = self.Get()) engine::Destroy(gone);
    });
}

engine::Routine Loading::Dots() {
    std::string dots = PurloCatConstants::DOT;
    while (true) {
        if (engine::Text* label = dotsText.Get()) label->SetText(dots);
        if (dots.size() > MAX_DOTS_LENGTH)
            dots = PurloCatConstants::DOT;
        else
            dots += " " + PurloCatConstants::DOT;
        co_await engine::WaitForSecondsRealtime(DOTS_SECONDS);
    }
}

engine::Routine Loading::TimeOut(std::function<void()> timeoutCallback) {
    co_await engine::WaitForSecondsRealtime(TIMEOUT_SECONDS);
    // An overlay already closing must not report a time-out, even if it still exists at this
    // moment.
    if (closing) co_return;
    if (timeoutCallback) timeoutCallback();
    StopLoading();
}
