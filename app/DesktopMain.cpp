#include "app/DesktopMain.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/backend/desktop/SdlMixerAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Longer frames (a drag of the window, a breakpoint) run as this much, so the
// game never jumps; the engine splits a frame into its fixed physics steps.
constexpr float MAX_FRAME_SECONDS = 0.1f;

int Run(const CommandLine& line) {
    PrepareGame(line);
    engine::DesktopBackend backend;
    engine::SdlMixerAudioDevice::InstallOrFallBack();

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float delta = 1.0f / 60.0f;
    double played = 0.0;  // game seconds, or real ones while the game is paused
    bool drawn = false;
    while (backend.PumpEvents()) {
        engine::Engine::Frame(delta);
        backend.Render();
        drawn = true;
        played += engine::Time::timeScale > 0.0f ? engine::Time::deltaTime
                                                 : engine::Time::unscaledDeltaTime;
        if (line.seconds && played >= *line.seconds) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        delta = std::clamp(static_cast<float>((now - last) / frequency), 0.0f, MAX_FRAME_SECONDS);
        last = now;
    }
    if (line.screenshot && drawn) engine::PngWriter::Write(backend.ReadFrame(), *line.screenshot);
    if (!engine::Engine::IsQuitRequested()) engine::Engine::SendApplicationQuit();
    engine::Engine::Reset();
    engine::AudioDevice::Install(nullptr);
    return 0;
}

}  // namespace

int RunDesktop(const CommandLine& line) {
    int code = 2;
    try {
        code = Run(line);
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << std::endl;
        engine::AudioDevice::Install(nullptr);
    }
    SDL_Quit();
    return code;
}
