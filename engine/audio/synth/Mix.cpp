/*
 * Sums sounds into one buffer by sample index, then scales the whole to a chosen peak and hands it
 * over as a clip. Finish moves the buffer out, so it comes last and the mix is spent after it.
 */
#include "engine/audio/synth/Mix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

Mix::Mix(double seconds, bool loops)
    : samples(static_cast<std::size_t>(std::lround(seconds * RATE))), wraps(loops) {}

void Mix::Add(long index, float value) {
    const long size = static_cast<long>(samples.size());
    if (wraps) {
        // The second modulo brings negative indices into range: with size 10, index -1 becomes (-1
        // + 10) % 10 = 9.
        if (index >= size || index < 0) index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

std::vector<float> Mix::Finish(float peak) && {
    float max = 0.0f;
    for (float s : samples) max = std::max(max, std::abs(s));
    // Silence is left as it is, which avoids dividing by zero. Quiet mixes are raised too: a
    // maximum of 0.2 and a peak of 0.8 give a gain of 4.
    if (max > 0.0f) {
        const float gain = peak / max;
        for (float& s : samples) s *= gain;
    }
    return std::move(samples);
}

void AddSamples(Mix& mix, double start, const std::vector<float>& samples) {
    const long first = ToSample(start);
    for (std::size_t i = 0; i < samples.size(); ++i)
        mix.Add(first + static_cast<long>(i), samples[i]);
}

std::shared_ptr<const AudioClip> MakeClip(const char* name, Mix&& mix, float peak) {
    return std::make_shared<const AudioClip>(name, std::move(mix).Finish(peak));
}

}  // namespace engine::synth
