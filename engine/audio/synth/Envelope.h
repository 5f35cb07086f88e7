#pragma once

namespace engine::synth {

// Linear attack, exponential decay, linear release that reaches 0 exactly at
// the note's end, so no note can end in a step.
struct Envelope {
    double attack = 0.005;
    double decayRate = 0.0;  // 1/s
    double release = 0.03;
};

// Walks an envelope sample by sample; the decay is stepped, not recomputed.
class EnvelopeRun {
  public:
    EnvelopeRun(const Envelope& envelope, double duration);
    float Next();

  private:
    long attack;
    long release;
    long count;
    double step;
    double decay = 1.0;
    long index = 0;
};

}  // namespace engine::synth
