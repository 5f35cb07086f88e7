/*
 * Checks the player's vibration switch before a request reaches the platform vibrator, and logs a
 * standard exception so that the caller carries on. The short and medium calls differ in duration
 * and share one path, while the default vibration has the same guard around its own call.
 */
#include "game/ui/VibrationController.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Vibrator.h"
#include "game/state/CustomPlayerPrefs.h"

void VibrationController::Vibrate() {
    if (!CustomPlayerPrefs::IsVibrationsOn()) {
        return;
    }
    try {
        engine::Vibrator::Current().DefaultVibrate();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("vibration failed: ") + error.what());
    }
}

void VibrationController::ShortVibrate() {
    OneShot(SHORT_MILLISECONDS, AMPLITUDE);
}

void VibrationController::MediumVibrate() {
    OneShot(MEDIUM_MILLISECONDS, AMPLITUDE);
}

void VibrationController::OneShot(int milliseconds, int amplitude) {
    if (!CustomPlayerPrefs::IsVibrationsOn()) {
        return;
    }
    try {
        engine::Vibrator::Current().OneShot(milliseconds, amplitude);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("vibration failed: ") + error.what());
    }
}
