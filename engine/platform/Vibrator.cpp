/*
 * Supplies the recording fallback and the argument check for single pulses; the recorder checks
 * before it stores, so a rejected pulse leaves its history unchanged.
 */
#include "engine/platform/Vibrator.h"

#include <stdexcept>
#include <string>

namespace engine {

std::shared_ptr<Vibrator> Vibrator::MakeDefault() {
    return std::make_shared<RecordingVibrator>();
}

void Vibrator::CheckOneShot(int milliseconds, int amplitude) {
    if (milliseconds <= 0) {
        throw std::invalid_argument("vibration of " + std::to_string(milliseconds) + " ms");
    }
    // Both ends are accepted: 1 and 255 pass, 0 and 256 throw.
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
