#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named mono sound held in memory as float samples in [-1, 1]. Clips are
// immutable once built and shared between sources (std::shared_ptr<const>).
class AudioClip {
  public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    // Samples outside [-1, 1] are clamped and non-finite ones become 0, so a
    // faulty generator can never make a backend overflow. Throws
    // std::invalid_argument for a sample rate that is not positive.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = DEFAULT_SAMPLE_RATE);

    const std::string& GetName() const { return name; }
    int GetFrequency() const { return sampleRate; }
    std::size_t GetSampleCount() const { return samples.size(); }
    // Seconds: samples / sample rate.
    float GetLength() const;

    std::span<const float> GetSamples() const { return samples; }
    // Signed 16-bit view of the same samples for backends that mix integers
    // (SDL_mixer); built on first use.
    std::span<const std::int16_t> GetPcm16() const;

  private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
    mutable std::once_flag pcmOnce;
    mutable std::vector<std::int16_t> pcm16;
};

}  // namespace engine
