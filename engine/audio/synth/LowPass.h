#pragma once

#include <cmath>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

// One-pole low-pass; the rate may be lower than RATE for a signal made slow.
class LowPass {
  public:
    explicit LowPass(double frequency, int sampleRate = RATE) : rate(sampleRate) {
        SetFrequency(frequency);
    }
    void SetFrequency(double frequency) { k = 1.0 - std::exp(-2.0 * PI * frequency / rate); }
    float Process(float x) {
        y += k * (x - y);
        return static_cast<float>(y);
    }

  private:
    int rate;
    double k = 0;
    double y = 0;
};

}  // namespace engine::synth
