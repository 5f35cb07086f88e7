/*
 * Samples the poses that CharacterMotion computes from a state name, a time and a speed, and
 * checks how far they swing or where they stand at one moment. Bounds are loose, so the motion can
 * be tuned without touching the tests.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/meshes/CharacterMotion.h"

namespace {

using engine::CharacterMotion;

// Takes 120 samples, 1/60 s apart, and returns highest minus lowest. A value that never changes
// gives 0, whatever its level.
float Spread(const char* state, float speed, float (*read)(const CharacterMotion::Pose&)) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 120; ++i) {
        const float v = read(CharacterMotion::Evaluate(state, i / 60.0f, speed));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return hi - lo;
}

TEST(CharacterMotion, StatesMoveAsTheirNamesSay) {
    const auto bob = [](const CharacterMotion::Pose& p) { return p.offset.y; };
    const auto roll = [](const CharacterMotion::Pose& p) { return p.roll; };
    const auto pitch = [](const CharacterMotion::Pose& p) { return p.pitch; };
    const auto breath = [](const CharacterMotion::Pose& p) { return p.scaleY; };
    EXPECT_GT(Spread("Walk", 2.0f, bob), 0.02f);
    EXPECT_GT(Spread("Walk", 2.0f, roll), Spread("Walk", 0.3f, roll));  // wider when faster
    EXPECT_GT(Spread("Milk", 0.0f, pitch), 5.0f);
    EXPECT_LT(Spread("Idle", 0.0f, bob) + Spread("Idle", 0.0f, roll), 1e-6f);
    EXPECT_LT(Spread("Idle", 0.0f, breath), 0.05f);
    EXPECT_LT(CharacterMotion::Evaluate("Sit", 1.0f, 0.0f).offset.y, 0.0f);
    EXPECT_GT(CharacterMotion::Evaluate("Eat", 1.0f, 0.0f).pitch, 10.0f);
    EXPECT_GT(CharacterMotion::Evaluate("Attack", 0.18f, 0.0f).offset.z, 0.2f);
    // A time or speed that is not finite must still give a finite pose.
    const auto bad = CharacterMotion::Evaluate("Walk", NAN, INFINITY);
    EXPECT_TRUE(std::isfinite(bad.offset.y) && std::isfinite(bad.roll));
}

}  // namespace
