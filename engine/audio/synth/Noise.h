#pragma once

#include <cstdint>

namespace engine::synth {

// Seeded white noise in [-1, 1] (xorshift32); each clip owns its stream.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    // Uniform in [min, max].
    double Range(double min, double max) { return min + (max - min) * (Next() * 0.5 + 0.5); }

  private:
    std::uint32_t state;
};

}  // namespace engine::synth
