#pragma once

#include <memory>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

// The device's vibration motor. Game code asks through Current(); the desktop
// backend installs an SDL haptics one where a device has a motor.
class Vibrator : public Service<Vibrator> {
  public:
    static constexpr int MIN_AMPLITUDE = 1;
    static constexpr int MAX_AMPLITUDE = 255;

    virtual ~Vibrator() = default;

    // The device's own default pattern.
    virtual void DefaultVibrate() = 0;
    // One pulse. Throws std::invalid_argument for a duration that is not
    // positive or an amplitude outside [MIN_AMPLITUDE, MAX_AMPLITUDE], as a
    // phone's vibrator does.
    virtual void OneShot(int milliseconds, int amplitude) = 0;

    // A RecordingVibrator, until one is installed.
    static std::shared_ptr<Vibrator> MakeDefault();

  protected:
    static void CheckOneShot(int milliseconds, int amplitude);
};

// Headless: vibrates nothing and keeps every accepted request.
class RecordingVibrator : public Vibrator {
  public:
    struct Call {
        bool isDefault = false;
        int milliseconds = 0;
        int amplitude = 0;
        friend bool operator==(const Call&, const Call&) = default;
    };

    void DefaultVibrate() override;
    void OneShot(int milliseconds, int amplitude) override;

    const std::vector<Call>& GetCalls() const { return calls; }
    void Clear() { calls.clear(); }

  private:
    std::vector<Call> calls;
};

}  // namespace engine
