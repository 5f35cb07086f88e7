/*
 * Routes SDL typing to the focused input field and keeps SDL's text input mode in step with that
 * focus. Events it reports as handled go no further in the backend.
 */
#include "engine/backend/desktop/DesktopTextInput.h"

#include "engine/ui/InputField.h"

namespace engine {

bool DesktopTextInput::HandleEvent(const SDL_Event& event) {
    InputField* field = InputField::GetFocused();
    if (!field) return false;
    if (event.type == SDL_TEXTINPUT) {
        field->ReceiveText(event.text.text);
        return true;
    }
    // Letters arrive as text events, so only editing keys are taken from key presses; the rest
    // return false and stay available to the window.
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            field->ReceiveKey(InputField::Key::Backspace);
            return true;
        case SDLK_DELETE:
            field->ReceiveKey(InputField::Key::Delete);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            field->ReceiveKey(InputField::Key::Enter);
            return true;
        case SDLK_ESCAPE:
            field->ReceiveKey(InputField::Key::Escape);
            return true;
        default:
            return false;
    }
}

void DesktopTextInput::Sync() {
    const bool wanted = InputField::GetFocused() != nullptr;
    // Comparing with SDL's own state means start and stop are called only on a change.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

}  // namespace engine
