#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// A mono mix buffer. A looping clip writes past its end onto its start, so
// tails cross the loop point the way they would in a played loop.
class Mix {
  public:
    Mix(double seconds, bool loops);

    std::size_t Size() const { return samples.size(); }
    void Add(long index, float value);
    float& operator[](std::size_t i) { return samples[i]; }

    // Scales to the wanted peak; a soft limit keeps the sum of voices under it.
    std::vector<float> Finish(float peak) &&;

  private:
    std::vector<float> samples;
    bool wraps;
};

// Adds samples from `start` seconds on.
void AddSamples(Mix& mix, double start, const std::vector<float>& samples);
// The finished mix as a clip of that name.
std::shared_ptr<const AudioClip> MakeClip(const char* name, Mix&& mix, float peak);

}  // namespace engine::synth
