/*
 * Cleans samples once at construction, so that the later 16-bit conversion needs no range checks.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> clipSamples, int rate)
    : name(std::move(clipName)), samples(std::move(clipSamples)), sampleRate(rate) {
    if (sampleRate <= 0) {
        // Reads the member, as the parameter has already been moved from.
        throw std::invalid_argument("AudioClip '" + this->name + "': sample rate must be positive");
    }
    for (float& s : this->samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::GetLength() const {
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

std::span<const std::int16_t> AudioClip::GetPcm16() const {
    // Threads that ask at the same time still build the buffer once. The span returned is valid
    // only while the clip lives.
    std::call_once(pcmOnce, [this] {
        pcm16.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm16.begin(), [](float s) {
            // Full scale maps to 32767 either way, and 0.5 becomes 16384.
            return static_cast<std::int16_t>(std::lround(s * 32767.0f));
        });
    });
    return pcm16;
}

}  // namespace engine
