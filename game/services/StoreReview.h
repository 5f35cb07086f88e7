#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/ReviewService.h"

// The review prompt: asks the store's review service for its sheet, or
// sends the player to the feedback form instead. Cloned by the win chat and
// the settings dialog.
class StoreReview : public engine::Component {
    ENGINE_COMPONENT(StoreReview)
  public:
    // Set in the scene.
    engine::Ref<engine::GameObject> feedbackPrefab;

    void Start() override;

    // The review button. The launch finishes after the prompt has closed:
    // it is carried by the review service's answers, not by the prompt.
    void RateAndReview();
    // The close button.
    void CloseReviewModal();
    // The feedback button: the form opens in the prompt's place.
    void OpenFeedback();

    bool HasTicket() const { return playReviewInfo.has_value(); }

  private:
    engine::Routine InitReview();
    static void Launch(engine::ReviewService::Ticket ticket);

    engine::ReviewService* reviewManager = nullptr;
    std::optional<engine::ReviewService::Ticket> playReviewInfo;
    engine::RoutineHandle requestRoutine;
};
