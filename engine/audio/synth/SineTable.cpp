/*
 * Samples one period of sine once, then answers lookups by linear interpolation from a single
 * table built on first use.
 */
#include "engine/audio/synth/SineTable.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

SineTable::SineTable() {
    // Entry SIZE closes the period, so reading index + 1 stays inside the array even at SIZE - 1.
    for (int i = 0; i <= SIZE; ++i) table[i] = static_cast<float>(std::sin(2.0 * PI * i / SIZE));
}

float SineTable::operator()(double cycles) const {
    const double wrapped = (cycles - std::floor(cycles)) * SIZE;
    // Rounding can put a tiny negative phase exactly on 1.0.
    const int index = std::min(static_cast<int>(wrapped), SIZE - 1);
    const float frac = static_cast<float>(wrapped - index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

const SineTable& Sine() {
    static const SineTable sine;
    return sine;
}

}  // namespace engine::synth
