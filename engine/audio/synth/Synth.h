#pragma once

#include <cmath>

#include "engine/audio/AudioClip.h"

// Tools for making clips in code: oscillators (SineTable, Note), noise,
// filters, envelopes and a mix buffer that becomes an AudioClip. Everything
// runs at one rate, 44.1 kHz mono; every source is deterministic (noise has
// a seed of its own and never touches the shared Random).
namespace engine::synth {

inline constexpr int RATE = AudioClip::DEFAULT_SAMPLE_RATE;
inline constexpr double PI = 3.14159265358979323846;

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline long ToSample(double seconds) {
    return std::lround(seconds * RATE);
}

}  // namespace engine::synth
