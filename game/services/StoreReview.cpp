/*
 * Requests a review ticket as soon as the prompt starts, so that a press of the button can launch
 * the sheet at once; without a ticket the press requests one and launches on the answer. Each
 * button ends by destroying the prompt, so whatever finishes later must not depend on it.
 */
#include "game/services/StoreReview.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/state/CustomPlayerPrefs.h"

void StoreReview::Start() {
    requestRoutine = StartCoroutine(InitReview());
}

engine::Routine StoreReview::InitReview() {
    if (!reviewManager) reviewManager = &engine::ReviewService::Current();
    struct Answer {
        bool done = false;
        std::optional<engine::ReviewService::Ticket> ticket;
    };
    // The service may answer after the prompt is gone; the callback therefore holds this shared
    // record and touches no member.
    auto answer = std::make_shared<Answer>();
    reviewManager->RequestReviewFlow([answer](auto ticket, const auto&) {
        answer->done = true;
        answer->ticket = ticket;
    });
    // A named awaitable: GCC destroys a temporary one holding a capture twice.
    const engine::WaitUntil answered([answer] { return answer->done; });
    co_await answered;
    // Without a ticket the field stays empty, and RateAndReview asks again.
    if (answer->ticket) playReviewInfo = answer->ticket;
}

// Static, as the prompt is usually destroyed before the answer. The game counts as reviewed only
// when no error is reported.
void StoreReview::Launch(engine::ReviewService::Ticket ticket) {
    engine::ReviewService::Current().LaunchReviewFlow(ticket, [](const auto& error) {
        if (!error) CustomPlayerPrefs::SetGameReviewed();
    });
}

void StoreReview::RateAndReview() {
    if (playReviewInfo) {
        Launch(*playReviewInfo);
        playReviewInfo.reset();
    } else {
        // A ticket is asked for anew; the one on its way, if any, is dropped.
        if (requestRoutine) StopCoroutine(requestRoutine);
        requestRoutine = {};
        engine::ReviewService::Current().RequestReviewFlow([](auto ticket, const auto&) {
            if (ticket) Launch(*ticket);
        });
    }
    CloseReviewModal();
}

void StoreReview::CloseReviewModal() {
    engine::Destroy(&GetGameObject());
}

void StoreReview::OpenFeedback() {
    // Read before closing, while the prompt still has its place in the scene.
    engine::Transform* parent = GetTransform().GetParent();
    CloseReviewModal();
    if (engine::GameObject* prefab = feedbackPrefab.Get()) {
        engine::GameObject* form = engine::Instantiate(*prefab, parent);
        form->SetActive(true);
    }
}
