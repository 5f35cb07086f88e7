/*
 * Turns vibration requests into rumble on the first SDL haptic device that accepts it. The
 * constructor picks the device once, so one plugged in later is not noticed. Both request methods
 * end in Rumble, which does nothing when no device was opened, and the destructor gives back just
 * what this object acquired.
 */
#include "engine/backend/desktop/SdlHapticsVibrator.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlHapticsVibrator::SdlHapticsVibrator() {
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info(std::string("no haptics: ") + SDL_GetError());
            return;
        }
        // Set only when this object started the subsystem, so the destructor leaves alone one that
        // other code had running.
        ownsSubsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            haptic = device;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("vibration on ") + (name ? name : "a haptic device"));
            return;
        }
        SDL_HapticClose(device);
    }
}

SdlHapticsVibrator::~SdlHapticsVibrator() {
    if (haptic) SDL_HapticClose(haptic);
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsVibrator::DefaultVibrate() {
    Rumble(DEFAULT_MILLISECONDS, DEFAULT_AMPLITUDE);
}

void SdlHapticsVibrator::OneShot(int milliseconds, int amplitude) {
    // Runs before the device test in Rumble, so a request is checked even with no device present.
    CheckOneShot(milliseconds, amplitude);
    Rumble(milliseconds, amplitude);
}

void SdlHapticsVibrator::Rumble(int milliseconds, int amplitude) {
    if (!haptic) return;
    const float strength = static_cast<float>(amplitude) / static_cast<float>(MAX_AMPLITUDE);
    // A failing device is not worth stopping the game for.
    if (SDL_HapticRumblePlay(haptic, strength, static_cast<Uint32>(milliseconds)) != 0)
        Log::Warning(std::string("vibration failed: ") + SDL_GetError());
}

std::shared_ptr<SdlHapticsVibrator> SdlHapticsVibrator::Install() {
    auto vibrator = std::make_shared<SdlHapticsVibrator>();
    Vibrator::Install(vibrator);
    return vibrator;
}

}  // namespace engine
