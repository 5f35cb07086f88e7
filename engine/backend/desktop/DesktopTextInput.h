#pragma once

#include <SDL.h>

namespace engine {

// Keyboard text for the focused InputField: SDL text input runs only while a
// field is focused (so the on-screen keyboard or IME shows then), typed text
// and editing keys go to the field.
class DesktopTextInput {
  public:
    // Whether the event was typing for the focused field.
    static bool HandleEvent(const SDL_Event& event);
    // Starts or stops SDL text input to match the focus.
    static void Sync();
};

}  // namespace engine
