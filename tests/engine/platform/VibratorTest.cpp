/*
 * Exercises the vibration interface without a device: one test feeds the recording fake accepted
 * and refused requests and compares its call log, the other swaps the static current instance. As
 * that instance outlives a test, the fixture installs null again in tear-down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/platform/Vibrator.h"

namespace {

class VibratorTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::Vibrator::Install(nullptr); }
};

TEST_F(VibratorTest, RecordingFakeKeepsValidRequestsAndRefusesInvalidOnes) {
    engine::RecordingVibrator vibrator;
    vibrator.DefaultVibrate();
    vibrator.OneShot(10, 100);
    vibrator.OneShot(1, engine::Vibrator::MIN_AMPLITUDE);
    vibrator.OneShot(1, engine::Vibrator::MAX_AMPLITUDE);

    struct Bad {
        int milliseconds;
        int amplitude;
    };
    // A refused call must throw without being logged, so these five leave no trace in the list
    // compared below. The amplitudes 0 and 256 lie one step outside the accepted 1 to 255.
    for (const Bad bad : {Bad{0, 100}, Bad{-5, 100}, Bad{10, 0}, Bad{10, 256}, Bad{10, -1}}) {
        EXPECT_THROW(vibrator.OneShot(bad.milliseconds, bad.amplitude), std::invalid_argument)
            << bad.milliseconds << " ms at " << bad.amplitude;
    }
    using Call = engine::RecordingVibrator::Call;
    EXPECT_EQ(vibrator.GetCalls(),
              (std::vector<Call>{{true, 0, 0}, {false, 10, 100}, {false, 1, 1}, {false, 1, 255}}));
}

TEST_F(VibratorTest, InstallReplacesTheCurrentOneAndNullRestoresAFreshFake) {
    auto mine = std::make_shared<engine::RecordingVibrator>();
    engine::Vibrator::Install(mine);
    engine::Vibrator::Current().OneShot(100, 100);
    EXPECT_EQ(mine->GetCalls().size(), 1u);

    engine::Vibrator::Install(nullptr);
    // The address comparison needs `mine` to be still alive, as a freed address could be reused.
    auto* fresh = dynamic_cast<engine::RecordingVibrator*>(&engine::Vibrator::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, mine.get());
    EXPECT_TRUE(fresh->GetCalls().empty());
}

}  // namespace
