#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/backend/desktop/SdlHapticsVibrator.h"

namespace {

// Test machines have no rumble device: the vibrator must then do nothing,
// yet still refuse what a phone's vibrator refuses.
TEST(SdlHapticsVibratorTest, ChecksRequestsAndInstallsItself) {
    {
        const auto vibrator = engine::SdlHapticsVibrator::Install();
        EXPECT_EQ(&engine::Vibrator::Current(), vibrator.get());
        vibrator->DefaultVibrate();
        vibrator->OneShot(50, engine::Vibrator::MAX_AMPLITUDE);
        EXPECT_THROW(vibrator->OneShot(0, 100), std::invalid_argument);
        EXPECT_THROW(vibrator->OneShot(50, 0), std::invalid_argument);
        EXPECT_THROW(vibrator->OneShot(50, 256), std::invalid_argument);
        engine::Vibrator::Install(nullptr);
    }
    // It closed what it opened.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
}

}  // namespace
