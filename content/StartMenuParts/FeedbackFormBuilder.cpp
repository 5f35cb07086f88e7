/*
 * Assembles the feedback form from top to bottom inside one dialog window, then hides it. The
 * Feedback component is added first, so that the fields and buttons can be bound to its methods as
 * they are made; it gets its pointers to them at the end. The two warnings and the error notice
 * start hidden by their own flags, so opening the form does not bring them up.
 */
#include "content/StartMenuParts/FeedbackFormBuilder.h"

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/Feedback.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
using ui::Placement;
const glm::vec2 CENTRE{0.5f};
const glm::vec4 WARNING_COLOR{1.0f, 0.86f, 0.35f, 1.0f};

// Makes a left-aligned hint that is hidden until needed. It returns the object and not the text,
// since showing or hiding is done on the object and the wording stays fixed.
engine::GameObject* Warning(engine::Scene& scene, const std::string& name,
                            engine::Transform& parent, const std::string& text,
                            const Placement& placement) {
    engine::Text* label = ui::CreateText(scene, name, &parent, text, placement, 34.0f);
    label->SetColor(WARNING_COLOR);
    label->SetAlignment(engine::Text::Alignment::MiddleLeft);
    label->GetGameObject().SetActive(false);
    return &label->GetGameObject();
}

// A small dialog with a Modal of its own, so it can open and close while the form behind it stays
// open. The Ok button closes just this notice.
Modal* BuildErrorNotice(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject* notice = ui::CreateDialog(scene, "ErrorModal", parent, {900.0f, 460.0f});
    auto* modal = notice->AddComponent<Modal>();
    engine::Transform& window = ui::WindowOf(*notice);
    ui::CreateText(scene, "Title", &window, "OH - OH",
                   {{0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 100.0f}}, 64.0f);
    engine::Text* message = ui::CreateText(
        scene, "Message", &window,
        "Your feedback could not be sent. Please check your connection and try again.",
        {CENTRE, {0.0f, 20.0f}, {780.0f, 180.0f}}, 40.0f);
    message->SetWordWrap(true);
    engine::Button* ok = ui::CreateButton(scene, "OkButton", &window, "Ok",
                                          {CENTRE, {0.0f, -150.0f}, {260.0f, 100.0f}});
    ok->onClick.AddBoundListener(modal, static_cast<void (Modal::*)()>(&Modal::Close));
    notice->SetActive(false);
    return modal;
}
}  // namespace

engine::GameObject* BuildFeedbackFormTemplate(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject* form = ui::CreateDialog(scene, "Feedback", parent, {1400.0f, 940.0f});
    // Feedback is itself a Modal, as the cast at the close button shows, so the form gets no
    // separate Modal component as the error notice does.
    auto* feedback = form->AddComponent<Feedback>();
    engine::Transform& window = ui::WindowOf(*form);
    ui::CreateText(scene, "Title", &window, "Feedback",
                   {{0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 110.0f}}, 76.0f);

    // The offsets are from the window's middle. This field covers y -95 to 305, the counter and
    // its warning -150 to -100, the e-mail field -255 to -165, its warning -307 to -257 and Send
    // -435 to -325. Making one taller means moving those below it; the window ends at -470.
    engine::InputField* message = ui::CreateInputField(
        scene, "FeedbackInput", &window, "Tell us what you think of the game...",
        {CENTRE, {0.0f, 105.0f}, {1200.0f, 400.0f}}, 40.0f);
    message->SetCharacterLimit(Feedback::MAX_CHARACTERS);
    message->onValueChanged.AddBoundListener(feedback, &Feedback::OnFeedbackChange);
    // The starting text is a literal and does not follow MAX_CHARACTERS, so a change of the limit
    // needs a change here too. The label's right edge, 480 + 120 = 600, lines up with the message
    // field's.
    engine::Text* counter = ui::CreateText(scene, "CharactersCount", &window, "0/2000",
                                           {CENTRE, {480.0f, -125.0f}, {240.0f, 50.0f}}, 32.0f);
    counter->SetAlignment(engine::Text::Alignment::MiddleRight);
    engine::GameObject* messageWarning =
        Warning(scene, "FeedbackWarning", window, "Please write a message.",
                {CENTRE, {-240.0f, -125.0f}, {720.0f, 50.0f}});

    engine::InputField* email =
        ui::CreateInputField(scene, "EmailInput", &window, "Your e-mail (optional)",
                             {CENTRE, {0.0f, -210.0f}, {1200.0f, 90.0f}}, 40.0f);
    email->SetContentType(engine::InputField::ContentType::EmailAddress);
    email->onValueChanged.AddBoundListener(feedback, &Feedback::ValidateEmail);
    engine::GameObject* emailWarning =
        Warning(scene, "EmailWarning", window, "That e-mail address does not look right.",
                {CENTRE, {-240.0f, -282.0f}, {720.0f, 50.0f}});

    engine::Button* send = ui::CreateButton(scene, "SendButton", &window, "Send",
                                            {CENTRE, {0.0f, -380.0f}, {320.0f, 110.0f}});
    send->onClick.AddBoundListener(feedback, &Feedback::Send);
    engine::Button* close = ui::CreateButton(scene, "CloseButton", &window, "X",
                                             {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}});
    // Both casts are to Modal: the first makes the object's type match the method's class, the
    // second picks the Close without arguments.
    close->onClick.AddBoundListener(static_cast<Modal*>(feedback),
                                    static_cast<void (Modal::*)()>(&Modal::Close));

    // Feedback has no pointers to its widgets before this point, so its handlers must not run
    // earlier.
    feedback->feedbackInput = message;
    feedback->emailInput = email;
    feedback->emailWarning = emailWarning;
    feedback->feedbackCharactersCountTMP = counter;
    feedback->feedbackWarning = messageWarning;
    // Its parent is the form and not the window, and it is built last, so it draws over the whole
    // form.
    feedback->errorModal = BuildErrorNotice(scene, form->GetTransform());
    form->SetActive(false);
    return form;
}

}  // namespace content
