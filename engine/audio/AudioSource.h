#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips through the installed AudioDevice. One main voice (the clip,
// with Play/Pause/UnPause/Stop and a playback time) plus any number of
// one-shots that overlap and end by themselves. Playback advances with real
// (unscaled) frame time, as a sound card would, so a time scale of 0 does not
// hold sound back. Disabling the component or deactivating its object stops
// it; enabling it with playOnAwake set starts the clip.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    // A copy (Instantiate) takes the settings, never the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- playback ------------------------------------------------------
    // Starts the clip from its beginning (restarting it if it already plays).
    void Play();
    // Holds the main voice and the one-shots where they are.
    void Pause();
    // Continues what Pause held; nothing if not paused.
    void UnPause();
    // Ends every voice; the time goes back to 0.
    void Stop();
    // Plays a clip once over whatever else sounds, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);

    // True while the main voice or a one-shot sounds; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds into the clip of the main voice (0 when stopped).
    float GetTime() const;
    // Moves the main voice (clamped into the clip); kept for the next Play
    // only while playing or paused.
    void SetTime(float seconds);

    // --- settings --------------------------------------------------------
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip; }
    // Changing the clip stops the main voice.
    void SetClip(std::shared_ptr<const AudioClip> value);
    float GetVolume() const { return volume; }
    // Clamped to [0, 1]; applies to the voices already sounding.
    void SetVolume(float value);
    bool GetLoop() const { return loop; }
    void SetLoop(bool value);
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // --- lifecycle -------------------------------------------------------
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        std::uint64_t startFrame = 0;
    };

    void StartMain(double offsetSeconds);
    void StopMain();
    void StopOneShots();
    VoiceRequest RequestFor(const Voice& voice, bool oneShot) const;
    static float Clamp01(float value);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    // Playback state; never copied.
    Voice main;
    bool mainActive = false;
    bool paused = false;
    std::vector<Voice> oneShots;
};

}  // namespace engine
