#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/FeedbackRequestDTO.h"
#include "game/ui/Modal.h"

// The feedback form: a message of up to MAX_CHARACTERS characters and an
// optional e-mail address, sent with a description of the device.
class Feedback : public Modal {
    ENGINE_COMPONENT(Feedback)
  public:
    static constexpr int MAX_CHARACTERS = 2000;
    static inline const std::string emailPattern = R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)";
    static inline const std::string FEEDBACKS_PATH = "/api/v1/feedbacks";

    // Set in the scene.
    engine::Ref<engine::InputField> feedbackInput;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::GameObject> emailWarning;
    engine::Ref<engine::Text> feedbackCharactersCountTMP;
    engine::Ref<Modal> errorModal;
    engine::Ref<engine::GameObject> feedbackWarning;

    void Awake() override;

    void OnFeedbackChange();
    bool ValidateFeedback();
    void ValidateEmail();
    static bool IsValidEmail(const std::string& email);
    void Send();

    // The record the form sends for this message and address.
    static FeedbackRequestDTO BuildRequest(const std::string& message, const std::string& email);

  private:
    std::string MessageText() const;
    std::string EmailText() const;
};
