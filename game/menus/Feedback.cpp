/*
 * Checks and sends the player's feedback. The input handlers keep the character counter and the
 * two warnings in step with the fields, and Send repeats the checks before posting a JSON record
 * of the message, the address and the device. The counter, the check and the request share the
 * same cut to MAX_CHARACTERS, so they agree on what the message is. A successful post destroys the
 * form, while a failed one leaves it in place and opens the error modal.
 */
#include "game/menus/Feedback.h"

#include <regex>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "game/online/HTTPUtils.h"
#include "game/online/ServerJson.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

std::string ConnectionType(engine::DeviceDescription::Reachability reachability) {
    switch (reachability) {
        case engine::DeviceDescription::Reachability::LocalAreaNetwork:
            return "Wi-Fi";
        case engine::DeviceDescription::Reachability::CarrierDataNetwork:
            return "Mobile Data";
        case engine::DeviceDescription::Reachability::NotReachable:
            break;
    }
    return "No Internet";
}

// The first MAX_CHARACTERS characters (never a broken one).
std::string Bounded(const std::string& text) {
    // The limit counts characters, not bytes, so a text longer than 2000 bytes can still pass
    // whole.
    if (engine::InputField::CountCharacters(text) <= Feedback::MAX_CHARACTERS) return text;
    std::size_t at = 0;
    for (int kept = 0; kept < Feedback::MAX_CHARACTERS && at < text.size(); ++kept) {
        // Steps over a lead byte, then over its UTF-8 continuation bytes (10xxxxxx). For "é",
        // stored as C3 A9, `at` moves from 0 to 2 and counts one character.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

void Feedback::Awake() {
    Modal::Awake();
    // The limit holds in code whatever the scene sets.
    if (engine::InputField* field = feedbackInput.Get()) field->SetCharacterLimit(MAX_CHARACTERS);
}

std::string Feedback::MessageText() const {
    const engine::InputField* field = feedbackInput.Get();
    return field ? Bounded(field->GetText()) : "";
}

std::string Feedback::EmailText() const {
    const engine::InputField* field = emailInput.Get();
    return field ? field->GetText() : "";
}

void Feedback::OnFeedbackChange() {
    if (engine::Text* counter = feedbackCharactersCountTMP.Get())
        counter->SetText(std::to_string(engine::InputField::CountCharacters(MessageText())) + "/" +
                         std::to_string(MAX_CHARACTERS));
    ValidateFeedback();
}

bool Feedback::ValidateFeedback() {
    // Only a text of no characters is empty here; a single space counts as a message.
    const bool empty = MessageText().empty();
    SetShown(feedbackWarning, empty);
    return !empty;
}

void Feedback::ValidateEmail() {
    const std::string email = EmailText();
    // The address is optional, so an empty field hides the warning instead of raising it.
    SetShown(emailWarning, !email.empty() && !IsValidEmail(email));
}

bool Feedback::IsValidEmail(const std::string& email) {
    if (email.empty()) return false;
    static const std::regex pattern(emailPattern, std::regex::ECMAScript);
    return std::regex_match(email, pattern);
}

FeedbackRequestDTO Feedback::BuildRequest(const std::string& message, const std::string& email) {
    const engine::DeviceDescription device = engine::DeviceInfo::Current().Describe();
    FeedbackRequestDTO record;
    record.playerId = CustomPlayerPrefs::GetCachedPlayerId();
    record.os = device.operatingSystem;
    record.deviceModel = device.deviceModel;
    // Callers can pass a message that did not come through MessageText, so the limit is applied
    // here as well.
    record.feedback = Bounded(message);
    record.email = email;
    record.screenResolution =
        std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height);
    record.memorySize = device.systemMemoryMegabytes;
    record.cpuCores = device.processorCount;
    record.gameVersion = device.appVersion;
    record.connectionType = ConnectionType(device.reachability);
    record.journeyLevel = CustomPlayerPrefs::GetLevelFinished();
    return record;
}

void Feedback::Send() {
    const std::string email = EmailText();
    // The address is checked first, so with both fields wrong this call raises only the address
    // warning.
    if (!email.empty() && !IsValidEmail(email)) {
        SetShown(emailWarning, true);
        return;
    }
    const std::string message = MessageText();
    if (message.empty()) {
        SetShown(feedbackWarning, true);
        return;
    }
    // The reply comes later, when the form may be gone. Both callbacks look it up through this Ref
    // and do nothing if it no longer exists.
    engine::Ref<Feedback> self(this);
    HTTPUtils::Post(
        this, PurloCatConstants::BASE_URL() + FEEDBACKS_PATH,
        ServerJson::Write(BuildRequest(message, email)),
        [self](const std::string&) {
            if (Feedback* form = self.Get()) engine::Destroy(&form->GetGameObject());
        },
        [self](const engine::HttpExchange*) {
            Feedback* form = self.Get();
            if (!form) return;
            if (Modal* notice = form->errorModal.Get()) notice->Open();
        },
        true);
}
