#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Real sound through SDL_mixer: each voice plays a clip's 16-bit samples,
// converted once per clip to the device's format, on a mixer channel.
class SdlMixerAudioDevice : public AudioDevice {
  public:
    static constexpr int CHANNELS = 32;

    // Opens the sound device; throws std::runtime_error when there is none.
    SdlMixerAudioDevice();
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    // Installs a mixer device, or keeps the headless one (with a log line)
    // when no sound device can be opened. Returns whether real sound is on.
    static bool InstallOrFallBack();

    void Play(const VoiceRequest& request) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

    int CountPlayingVoices() const;

  private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // kept alive while its samples are used
        std::vector<std::uint8_t> bytes;        // in the device's format
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };

    const Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
    // The channel of a live voice, or -1 once it has finished or been replaced.
    int ChannelOf(VoiceId voice) const;
    void ReleaseFinished();
    void Release(VoiceId voice);

    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    std::map<const AudioClip*, Converted> converted;
    std::map<VoiceId, Voice> voices;
    std::vector<VoiceId> channelOwner;
};

}  // namespace engine
