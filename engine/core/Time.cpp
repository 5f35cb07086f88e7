/*
 * Holds the storage behind the shared time values, and Reset puts each one back to its starting
 * value.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::realtimeSinceStartup = 0.0;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 0.02f;
// At the default step of 0.02 s this allows about 16 fixed steps in one frame.
float Time::maximumDeltaTime = 1.0f / 3.0f;
double Time::fixedTime = 0.0;
std::uint64_t Time::frameCount = 0;
bool Time::inFixedTimeStep = false;

// Repeats the initial values above, so both lists must change together.
void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    realtimeSinceStartup = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    fixedTime = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
}

}  // namespace engine
