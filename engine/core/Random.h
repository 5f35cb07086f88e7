#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The one generator shared by all game code. Tests and --seed make it
// reproducible with InitState.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    // Half-open: min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    // Closed: min <= result <= max.
    static float Range(float min, float max);
    // In [0, 1].
    static float Value();

    static std::mt19937& Generator();
};

// GUIDs in the usual 8-4-4-4-12 hex form, from their own seedable source.
class Guid {
  public:
    static std::string NewGuid();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
