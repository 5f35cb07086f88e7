#pragma once

#include <array>

namespace engine::synth {

// A table sine: thousands of partials are summed per clip, and the start-up
// budget is a few milliseconds, so std::sin per sample is too slow.
class SineTable {
  public:
    static constexpr int SIZE = 4096;
    SineTable();
    // Sine of a phase in cycles.
    float operator()(double cycles) const;
    // The same for a phase already in [0, 1), without the wrap.
    float Unit(double cycles) const {
        const double scaled = cycles * SIZE;
        const int index = static_cast<int>(scaled);
        const float frac = static_cast<float>(scaled - index);
        return table[index] + (table[index + 1] - table[index]) * frac;
    }

  private:
    std::array<float, SIZE + 1> table{};
};

// The one shared table.
const SineTable& Sine();

}  // namespace engine::synth
