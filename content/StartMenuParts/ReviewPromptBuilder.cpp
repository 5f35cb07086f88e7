/*
 * Assembles the hidden review prompt: a dialog whose StoreReview component receives the presses of
 * its three buttons. The component is added before the buttons, since each of them binds to it
 * right after its creation. The feedback template comes from the caller and is handed on by
 * address, so it must exist before the prompt and still exist when the prompt uses it.
 */
#include "content/StartMenuParts/ReviewPromptBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/StoreReview.h"

namespace content {

engine::GameObject* BuildReviewPromptTemplate(engine::Scene& scene, engine::Transform& parent,
                                              engine::GameObject& feedbackTemplate) {
    const glm::vec2 centre{0.5f};
    engine::GameObject* prompt = ui::CreateDialog(scene, "StoreReview", parent, {1000.0f, 560.0f});
    auto* review = prompt->AddComponent<StoreReview>();
    review->feedbackPrefab = &feedbackTemplate;
    engine::Transform& window = ui::WindowOf(*prompt);
    ui::CreateText(scene, "Title", &window, "Enjoying Purlo Cat?",
                   {{0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 110.0f}}, 68.0f);
    engine::Text* message =
        ui::CreateText(scene, "Message", &window, "A review in the store helps us a lot.",
                       {centre, {0.0f, 40.0f}, {860.0f, 140.0f}}, 44.0f);
    message->SetWordWrap(true);
    // Rate sits 170 right of the centre and Feedback 170 left; at 280 wide each, that leaves a gap
    // of 340 - 280 = 60.
    ui::CreateButton(scene, "RateButton", &window, "Rate",
                     {centre, {170.0f, -170.0f}, {280.0f, 110.0f}})
        ->onClick.AddBoundListener(review, &StoreReview::RateAndReview);
    ui::CreateButton(scene, "FeedbackButton", &window, "Feedback",
                     {centre, {-170.0f, -170.0f}, {280.0f, 110.0f}})
        ->onClick.AddBoundListener(review, &StoreReview::OpenFeedback);
    ui::CreateButton(scene, "CloseButton", &window, "X",
                     {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}})
        ->onClick.AddBoundListener(review, &StoreReview::CloseReviewModal);
    // Hidden last, so the caller gets a finished but inactive template.
    prompt->SetActive(false);
    return prompt;
}

}  // namespace content
