// Game suites whose sound manager falls back on the sound library hear the
// farm's own clips, as the shipped game does, without each fixture asking.
#include <gtest/gtest.h>

#include "content/sounds/FarmSounds.h"

namespace {

class FarmSoundsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { content::RegisterFarmSounds(); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FarmSoundsEnvironment);

}  // namespace
