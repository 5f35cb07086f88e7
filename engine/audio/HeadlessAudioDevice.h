#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The no-sound backend: mixes nothing and records what would be heard, so
// tests and headless runs can ask "did the game music play?".
class HeadlessAudioDevice : public AudioDevice {
  public:
    enum class EventKind { Play, Pause, Resume, SetVolume, Stop };

    struct Event {
        EventKind kind = EventKind::Play;
        VoiceId voice = 0;
        std::uint64_t sourceId = 0;
        std::string clipName;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        double offsetSeconds = 0.0;
        double realTime = 0.0;  // Time::realtimeSinceStartup when it happened
    };

    struct Voice {
        VoiceId voice = 0;
        std::uint64_t sourceId = 0;
        std::string clipName;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double startedAt = 0.0;  // real time of the Play
    };

    // The oldest events are dropped beyond this many, so a long headless run
    // stays small; play counts are kept regardless.
    static constexpr std::size_t MAX_EVENTS = 10000;

    void Play(const VoiceRequest& request) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

    const std::deque<Event>& GetEvents() const { return events; }
    // Voices started and not yet stopped, in start order.
    std::vector<Voice> GetVoices() const;
    // A voice of that clip that is started and not paused.
    bool IsPlaying(const std::string& clipName) const;
    // How often the clip was started since construction or Clear.
    int CountPlays(const std::string& clipName) const;
    // Forgets the history and the play counts; voices still sounding stay.
    void Clear();

  private:
    void Record(EventKind kind, const Voice& voice, double offsetSeconds = 0.0);

    std::deque<Event> events;
    std::map<VoiceId, Voice> voices;  // ids grow, so map order is start order
    std::map<std::string, int> plays;
};

}  // namespace engine
