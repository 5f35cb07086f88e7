#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Service.h"

namespace engine {

// A playing instance of a clip. Sources number their voices from one
// process-wide counter, so an id is never reused.
using VoiceId = std::uint64_t;

// Who asked for a voice and how it should sound when it starts.
struct VoiceRequest {
    VoiceId voice = 0;
    std::uint64_t sourceId = 0;  // instance id of the AudioSource
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double offsetSeconds = 0.0;  // where in the clip playback begins
};

// The sound backend. Sources keep the playback clock and tell the device
// what to start, pause, resume, re-level or stop; the device only mixes.
// A request for an unknown or finished voice is ignored.
class AudioDevice : public Service<AudioDevice> {
  public:
    virtual ~AudioDevice() = default;

    virtual void Play(const VoiceRequest& request) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;

    // A HeadlessAudioDevice, until one is installed.
    static std::shared_ptr<AudioDevice> MakeDefault();

    static VoiceId NextVoiceId();
};

}  // namespace engine
