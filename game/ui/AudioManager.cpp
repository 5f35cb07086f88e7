/*
 * Runs one looping music source and any number of one-shot effects. Game music and farm sounds
 * take turns on the same source: each silences what else plays there, then goes through PlayMusic
 * if the setting or an override allows it. Named effects pass from PlayNamedEffect, which finds
 * the clip, to PlayEffect, which plays it on a short-lived clone of the template, so effects can
 * overlap. The pausedForResume flag links Pause and Resume with the other music methods.
 */
#include "game/ui/AudioManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/ClipNames.h"

using engine::AudioClip;

engine::Ref<AudioManager> AudioManager::singleton;

namespace {

constexpr float BUTTON_CLICK_VOLUME = 0.25f;

// A clip is made the first time it is played, so the start-up pays for no
// sound it does not play.
const std::shared_ptr<const AudioClip>& FromLibrary(std::shared_ptr<const AudioClip>& clip,
                                                    const char* name) {
    // The reference is to the caller's own field, so a clip found here stays there for later
    // plays, and one set in the scene is used as it is.
    if (!clip) {
        clip = engine::SoundLibrary::Get(name);
    }
    return clip;
}

}  // namespace

void AudioManager::Awake() {
    // A manager that does not get the singleton leaves here, before it can start a second copy of
    // the music.
    if (!engine::ClaimPersistentInstance(singleton, *this)) return;
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    PlayGameMusic(false);
}

// ---- music ----

bool AudioManager::IsPlaying(const std::shared_ptr<const AudioClip>& clip) const {
    const engine::AudioSource* source = audioSource.Get();
    // Clips are compared by pointer: the same clip object must be on the source, not merely one
    // with the same sound.
    return source && source->IsPlaying() && source->GetClip() == clip;
}

void AudioManager::PlayGameMusic(bool overrideSettings) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || IsPlaying(gameMusic)) {
        return;
    }
    // Stopping comes before the settings check, so with music off the farm sounds still end and
    // nothing replaces them.
    if (source->IsPlaying()) {
        source->Stop();
    }
    // PlayMusic checks this too; asking here first avoids fetching the clip while music is off.
    if (MayPlayMusic(overrideSettings)) {
        PlayMusic(FromLibrary(gameMusic, ClipNames::GAME_MUSIC), overrideSettings);
    }
}

void AudioManager::PlayFarmSounds() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || IsPlaying(farmSounds)) {
        return;
    }
    if (source->IsPlaying()) {
        source->Stop();
    }
    // There is no override for farm sounds: they play only while the music setting is on.
    if (MayPlayMusic(false)) {
        PlayMusic(FromLibrary(farmSounds, ClipNames::FARM_SOUNDS), false);
    }
}

bool AudioManager::MayPlayMusic(bool overrideSettings) {
    return overrideSettings || CustomPlayerPrefs::IsMusicOn();
}

void AudioManager::PlayMusic(std::shared_ptr<const AudioClip> clip, bool overrideSettings) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !MayPlayMusic(overrideSettings)) {
        return;
    }
    // A hold from an earlier Pause belonged to the previous playback, so Resume must not act on it
    // any more.
    pausedForResume = false;
    source->SetClip(std::move(clip));
    source->SetVolume(1.0f);
    source->SetLoop(true);
    source->Play();
}

void AudioManager::ToggleGameMusic(bool on, bool overrideSettings) {
    if (on) {
        PlayGameMusic(overrideSettings);
    } else {
        StopMusic();
    }
}

void AudioManager::ToggleFarmSounds(bool on) {
    if (on) {
        PlayFarmSounds();
    } else {
        // Both kinds of music share one source, so this silences game music as well if that is
        // what plays.
        StopMusic();
    }
}

void AudioManager::StopMusic() {
    // Clearing the flag is what sets this apart from Pause: a later Resume leaves the source
    // silent.
    pausedForResume = false;
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Pause();
    }
}

void AudioManager::Pause() {
    engine::AudioSource* source = audioSource.Get();
    if (source && source->IsPlaying()) {
        source->Pause();
        // Set only when something was playing. A second Pause before Resume leaves it set, so the
        // music still comes back.
        pausedForResume = true;
    }
}

void AudioManager::Resume() {
    // Music stopped on purpose, or never playing, stays silent after an advert.
    const bool resume = pausedForResume;
    // Cleared even if the music setting then refuses to resume, so one Pause allows at most one
    // Resume.
    pausedForResume = false;
    engine::AudioSource* source = audioSource.Get();
    if (!resume || !source || !CustomPlayerPrefs::IsMusicOn()) {
        return;
    }
    source->UnPause();
}

// ---- effects ----

void AudioManager::PlaySound(std::shared_ptr<const AudioClip> clip) {
    PlayEffect(clip, 1.0f);
}

void AudioManager::PlayNamedEffect(std::shared_ptr<const AudioClip>& clip, const char* clipName,
                                   float volume) {
    // Checked before the lookup, so a muted effect does not load its clip.
    if (CustomPlayerPrefs::IsSoundsOn()) {
        PlayEffect(FromLibrary(clip, clipName), volume);
    }
}

void AudioManager::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume) {
    // PlaySound comes here without passing PlayNamedEffect, so the setting is checked again.
    if (!CustomPlayerPrefs::IsSoundsOn()) {
        return;
    }
    const engine::GameObject* original = audioSourceTemplate.Get();
    if (!original || !clip) {
        engine::Log::Warning("AudioManager: no sound template or clip for an effect");
        return;
    }
    engine::GameObject* clone =
        engine::Instantiate(*original, GetTransform().GetPosition(), glm::identity<glm::quat>());
    // The template may be inactive, and its clone must be active to sound.
    clone->SetActive(true);
    auto* source = clone->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Warning("AudioManager: the sound template has no AudioSource");
        engine::Destroy(clone);
        return;
    }
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(false);
    // The clone is removed after the clip's length: a 1.5 second clip keeps it for 1.5 seconds.
    engine::Destroy(clone, clip->GetLength());
    source->Play();
}

void AudioManager::PlayBubble(float volume) {
    PlayNamedEffect(bubble, ClipNames::BUBBLE, volume);
}

void AudioManager::PlayButtonClick() {
    PlayBubble(BUTTON_CLICK_VOLUME);
}

void AudioManager::PlayGameOver() {
    PlayNamedEffect(gameOverSound, ClipNames::GAME_OVER, 1.0f);
}
void AudioManager::PlayLifeLost() {
    PlayNamedEffect(lifeLostSound, ClipNames::LIFE_LOST, 1.0f);
}
void AudioManager::Bark() {
    PlayNamedEffect(bark, ClipNames::BARK, 1.0f);
}
void AudioManager::PlayStarTwinkle() {
    PlayNamedEffect(startTwinkle, ClipNames::STAR_TWINKLE, 1.0f);
}
void AudioManager::PlayMessage() {
    PlayNamedEffect(message, ClipNames::MESSAGE, 1.0f);
}
void AudioManager::PlayDrink() {
    PlayNamedEffect(drink, ClipNames::DRINK, 1.0f);
}
void AudioManager::PlayWin() {
    PlayNamedEffect(win, ClipNames::WIN, 1.0f);
}
void AudioManager::PlayElectric() {
    PlayNamedEffect(electric, ClipNames::ELECTRIC, 1.0f);
}
