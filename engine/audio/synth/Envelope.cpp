/*
 * Turns envelope times into sample counts, then gives one gain per Next call: the running decay,
 * scaled down inside the attack and release ramps, and 0 once the duration is used up.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

EnvelopeRun::EnvelopeRun(const Envelope& envelope, double duration)
    : attack(std::max<long>(1, std::lround(envelope.attack * RATE))),
      release(std::max<long>(1, std::lround(envelope.release * RATE))),
      count(std::lround(duration * RATE)),
      step(std::exp(-envelope.decayRate / RATE)) {}

float EnvelopeRun::Next() {
    if (index >= count) return 0.0f;
    double level = decay;
    if (index < attack) level *= static_cast<double>(index) / attack;
    const long untilEnd = count - index;
    // With a 1323-sample release the last sample gets a factor of 1/1323; zero falls on index
    // count.
    if (untilEnd < release) level *= static_cast<double>(untilEnd) / release;
    decay *= step;
    ++index;
    return static_cast<float>(level);
}

}  // namespace engine::synth
