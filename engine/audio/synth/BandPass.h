/*
 * Filters a signal one sample at a time with a two-pole recurrence whose coefficients are fixed at
 * construction. Process carries the last two inputs and outputs, so each independent signal needs
 * its own instance and its samples in order.
 */
#pragma once

#include <cmath>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

// RBJ band-pass (constant peak gain) for formants and noise colour.
class BandPass {
  public:
    BandPass(double frequency, double q) {
        const double w = 2.0 * PI * frequency / RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    float Process(float x) {
        // The x1 coefficient is zero and the x2 one is -b0, so a constant input contributes
        // nothing.
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

  private:
    double b0 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace engine::synth
