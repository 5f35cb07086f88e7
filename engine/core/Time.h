#pragma once

#include <cstdint>

namespace engine {

// Game time as components see it. The Engine advances it once per frame.
// Scaled values follow timeScale; unscaled and realtime values do not.
class Time {
  public:
    static float deltaTime;  // scaled seconds of this frame (fixed step inside FixedUpdate)
    static float unscaledDeltaTime;
    static double time;  // scaled seconds since start
    static double unscaledTime;
    static double realtimeSinceStartup;
    static float timeScale;
    static float fixedDeltaTime;    // 0.02 s scaled
    static float maximumDeltaTime;  // scaled frame time at most run as fixed steps
    static double fixedTime;
    static std::uint64_t frameCount;
    static bool inFixedTimeStep;

    static void Reset();
};

}  // namespace engine
