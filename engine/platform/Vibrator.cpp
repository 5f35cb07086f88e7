#include "engine/platform/Vibrator.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::shared_ptr<Vibrator>& Installed() {
    static std::shared_ptr<Vibrator> vibrator = std::make_shared<RecordingVibrator>();
    return vibrator;
}

}  // namespace

Vibrator& Vibrator::Current() {
    return *Installed();
}

void Vibrator::Install(std::shared_ptr<Vibrator> vibrator) {
    Installed() = vibrator ? std::move(vibrator) : std::make_shared<RecordingVibrator>();
}

void Vibrator::CheckOneShot(int milliseconds, int amplitude) {
    if (milliseconds <= 0) {
        throw std::invalid_argument("vibration of " + std::to_string(milliseconds) + " ms");
    }
    if (amplitude < MIN_AMPLITUDE || amplitude > MAX_AMPLITUDE) {
        throw std::invalid_argument("vibration amplitude " + std::to_string(amplitude) +
                                    " outside 1..255");
    }
}

void RecordingVibrator::DefaultVibrate() {
    calls.push_back(Call{true, 0, 0});
}

void RecordingVibrator::OneShot(int milliseconds, int amplitude) {
    CheckOneShot(milliseconds, amplitude);
    calls.push_back(Call{false, milliseconds, amplitude});
}

}  // namespace engine
