#pragma once

#include <memory>

#include "engine/platform/Vibrator.h"

struct _SDL_Haptic;

namespace engine {

// The vibrator over SDL haptics: rumbles the first haptic device that can
// rumble (a game pad, a phone-like device); with none it vibrates nothing.
// Requests are still checked as a phone's vibrator checks them.
class SdlHapticsVibrator : public Vibrator {
  public:
    // How long and how hard the device's own pattern rumbles.
    static constexpr int DEFAULT_MILLISECONDS = 400;
    static constexpr int DEFAULT_AMPLITUDE = 180;

    // Opens the first device that can rumble, if any.
    SdlHapticsVibrator();
    ~SdlHapticsVibrator() override;
    SdlHapticsVibrator(const SdlHapticsVibrator&) = delete;
    SdlHapticsVibrator& operator=(const SdlHapticsVibrator&) = delete;

    void DefaultVibrate() override;
    void OneShot(int milliseconds, int amplitude) override;

    // Whether a device was found; without one every request does nothing.
    bool HasDevice() const { return haptic != nullptr; }

    // Installs one as engine::Vibrator::Current(); returns it.
    static std::shared_ptr<SdlHapticsVibrator> Install();

  private:
    void Rumble(int milliseconds, int amplitude);

    _SDL_Haptic* haptic = nullptr;
    bool ownsSubsystem = false;
};

}  // namespace engine
