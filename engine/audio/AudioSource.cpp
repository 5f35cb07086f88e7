/*
 * Plays one main voice and a list of overlapping one-shots, all under a single pause flag. The
 * source keeps each voice's position itself and advances it in Update, while the device is told
 * only of starts, stops, pauses and volumes. A started voice gets a fresh id, and jumping or
 * changing the loop setting replaces the main voice with a new one. Disabling or destroying the
 * source silences everything.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Turning away empty clips here is what lets SetTime count on a last sample and Update on a length
// above zero.
bool Playable(const std::shared_ptr<const AudioClip>& clip, const char* what) {
    if (clip && clip->GetSampleCount() > 0) return true;
    Log::Warning(std::string("AudioSource: ") + what +
                 (clip ? " has no samples" : " without a clip"));
    return false;
}
}  // namespace

// Copies settings but no voices: those ids belong to the other source, and this one's destructor
// would stop them.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    // A scene torn down without OnDestroy must not leave voices sounding.
    StopMain();
    StopOneShots();
}

// --- playback -----------------------------------------------------------------

void AudioSource::Play() {
    StopMain();
    // Play ends the pause for one-shots too, even when there turns out to be no clip to play.
    if (paused) {
        paused = false;
        for (const Voice& v : oneShots) AudioDevice::Current().Resume(v.id);
    }
    if (!Playable(clip, "Play")) return;
    StartMain(0.0);
}

void AudioSource::Pause() {
    // A silent source does not become paused, so a one-shot played next is heard.
    if (paused || (!mainActive && oneShots.empty())) return;
    paused = true;
    AudioDevice& device = AudioDevice::Current();
    if (mainActive) device.Pause(main.id);
    for (const Voice& v : oneShots) device.Pause(v.id);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    AudioDevice& device = AudioDevice::Current();
    if (mainActive) device.Resume(main.id);
    for (const Voice& v : oneShots) device.Resume(v.id);
}

void AudioSource::Stop() {
    StopMain();
    StopOneShots();
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!Playable(oneShotClip, "PlayOneShot")) return;
    Voice voice;
    voice.id = AudioDevice::NextVoiceId();
    voice.clip = std::move(oneShotClip);
    // The scale may exceed 1, since only its product with volume is clamped: 0.5 times 1.5 gives
    // 0.75. A NaN scale becomes 0.
    voice.volumeScale = std::max(0.0f, volumeScale);
    voice.startFrame = Time::frameCount;
    AudioDevice& device = AudioDevice::Current();
    device.Play(RequestFor(voice, true));
    // A one-shot added during a pause is held at its start until UnPause or Play resumes it.
    if (paused) device.Pause(voice.id);
    oneShots.push_back(std::move(voice));
}

bool AudioSource::IsPlaying() const {
    return !paused && (mainActive || !oneShots.empty());
}

float AudioSource::GetTime() const {
    return mainActive ? static_cast<float>(main.position) : 0.0f;
}

// Jumps by stopping the voice and starting another at the new offset, so the main voice's id
// changes.
void AudioSource::SetTime(float seconds) {
    if (!mainActive) return;
    // The last sample's start is the latest place there is.
    const double last =
        (static_cast<double>(main.clip->GetSampleCount()) - 1.0) / main.clip->GetFrequency();
    // For 44100 samples at 44100 Hz the limit is 44099/44100 of a second. A non-finite time goes
    // to the start.
    const double target = std::isfinite(seconds) ? std::clamp<double>(seconds, 0.0, last) : 0.0;
    const bool wasPaused = paused;
    StopMain();
    StartMain(target);
    // StartMain begins sounding at once and leaves the pause flag alone, so the new voice has to
    // be paused to match it.
    if (wasPaused) AudioDevice::Current().Pause(main.id);
}

// --- settings -----------------------------------------------------------------

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) return;
    StopMain();
    // One-shots survive a change of clip and stay paused; with none left there is nothing for the
    // flag to hold.
    if (oneShots.empty()) paused = false;
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    AudioDevice& device = AudioDevice::Current();
    if (mainActive) device.SetVolume(main.id, volume);
    for (const Voice& v : oneShots) device.SetVolume(v.id, Clamp01(volume * v.volumeScale));
}

void AudioSource::SetLoop(bool value) {
    if (value == loop) return;
    // Set before SetTime, because the request for the new voice reads it.
    loop = value;
    // The device was told whether to loop when the voice started.
    if (mainActive) SetTime(static_cast<float>(main.position));
}

// --- lifecycle ----------------------------------------------------------------

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (paused) return;
    // Unscaled time keeps the clock in step with the sound when the game is slowed or stopped.
    const double delta = Time::unscaledDeltaTime;
    // A voice started this frame skips the delta, which covers time before it began.
    if (mainActive && main.startFrame != Time::frameCount) {
        main.position += delta;
        const double length = main.clip->GetLength();
        if (main.position >= length) {
            if (loop) {
                // Carries the overshoot into the next round: 2.25 in a clip of 2 seconds becomes
                // 0.25.
                main.position = std::fmod(main.position, length);
            } else {
                StopMain();
            }
        }
    }
    AudioDevice& device = AudioDevice::Current();
    std::erase_if(oneShots, [&](Voice& v) {
        // Newly started one-shots are kept without advancing, like the main voice.
        if (v.startFrame == Time::frameCount) return false;
        v.position += delta;
        if (v.position < v.clip->GetLength()) return false;
        device.Stop(v.id);
        return true;
    });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// --- helpers ------------------------------------------------------------------

void AudioSource::StartMain(double offsetSeconds) {
    // Callers stop the old main voice first; otherwise its id would be lost here with the device
    // still playing it.
    main = Voice{};
    main.id = AudioDevice::NextVoiceId();
    main.clip = clip;
    main.position = offsetSeconds;
    main.startFrame = Time::frameCount;
    mainActive = true;
    AudioDevice::Current().Play(RequestFor(main, false));
}

void AudioSource::StopMain() {
    if (!mainActive) return;
    mainActive = false;
    AudioDevice::Current().Stop(main.id);
    // Also lets go of the voice's hold on its clip.
    main = Voice{};
}

void AudioSource::StopOneShots() {
    AudioDevice& device = AudioDevice::Current();
    for (const Voice& v : oneShots) device.Stop(v.id);
    oneShots.clear();
}

VoiceRequest AudioSource::RequestFor(const Voice& voice, bool oneShot) const {
    VoiceRequest request;
    request.voice = voice.id;
    request.sourceId = GetInstanceID();
    request.clip = voice.clip;
    // The main voice has no scale of its own. One-shots never loop, whatever the source's setting.
    request.volume = oneShot ? Clamp01(volume * voice.volumeScale) : volume;
    request.loop = !oneShot && loop;
    request.oneShot = oneShot;
    request.offsetSeconds = voice.position;
    return request;
}

float AudioSource::Clamp01(float value) {
    // Infinity gives 0 as NaN does, so a bad volume is silent rather than loud.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
