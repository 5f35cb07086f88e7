/*
 * Samples the registered farm motions as plain functions of state, time and speed, with no scene
 * or character, and checks that a state moves the parts it should and stays within limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/motions/FarmMotions.h"
#include "engine/anim/MotionLibrary.h"

namespace {

using engine::MotionLibrary;
using engine::MotionPose;

class FarmMotionsTest : public ::testing::Test {
  protected:
    void SetUp() override { content::RegisterFarmMotions(); }
};

// Returns how far one value of the pose travels over 120 samples, 2 seconds at 60 a second. A
// value that never changes gives 0, and the extreme starting bounds are replaced by the first
// sample.
float Spread(const char* state, float speed, float (*read)(const MotionPose&)) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 120; ++i) {
        const float v = read(MotionLibrary::Evaluate(state, i / 60.0f, speed));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return hi - lo;
}

TEST_F(FarmMotionsTest, StatesMoveAsTheirNamesSay) {
    const auto bob = [](const MotionPose& p) { return p.offset.y; };
    const auto roll = [](const MotionPose& p) { return p.roll; };
    const auto pitch = [](const MotionPose& p) { return p.pitch; };
    const auto breath = [](const MotionPose& p) { return p.scaleY; };
    EXPECT_GT(Spread("Walk", 2.0f, bob), 0.02f);
    EXPECT_GT(Spread("Walk", 2.0f, roll), Spread("Walk", 0.3f, roll));  // wider when faster
    EXPECT_GT(Spread("Milk", 0.0f, pitch), 5.0f);
    EXPECT_LT(Spread("Idle", 0.0f, bob) + Spread("Idle", 0.0f, roll), 1e-6f);
    EXPECT_LT(Spread("Idle", 0.0f, breath), 0.05f);
    EXPECT_GT(Spread("Idle", 0.0f, breath), 0.0f);
    EXPECT_LT(MotionLibrary::Evaluate("Sit", 1.0f, 0.0f).offset.y, 0.0f);
    EXPECT_GT(MotionLibrary::Evaluate("Eat", 1.0f, 0.0f).pitch, 10.0f);
    EXPECT_GT(MotionLibrary::Evaluate("Attack", 0.18f, 0.0f).offset.z, 0.2f);
    // Time and speed that are not finite must still give a finite pose, as a NaN would otherwise
    // spread into the transforms.
    const auto bad = MotionLibrary::Evaluate("Walk", NAN, INFINITY);
    EXPECT_TRUE(std::isfinite(bad.offset.y) && std::isfinite(bad.roll));
    EXPECT_EQ(MotionLibrary::GetSpeedParameter(), "walkSpeed");
}

}  // namespace
