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

void FillFromLibrary(std::shared_ptr<const AudioClip>& clip, const char* name) {
    if (!clip) {
        clip = engine::SoundLibrary::Get(name);
    }
}

}  // namespace

void AudioManager::Awake() {
    if (!engine::ClaimPersistentInstance(singleton, *this)) return;
    FillMissingClips();
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
    }
    PlayGameMusic(false);
}

void AudioManager::FillMissingClips() {
    FillFromLibrary(gameMusic, ClipNames::GAME_MUSIC);
    FillFromLibrary(farmSounds, ClipNames::FARM_SOUNDS);
    FillFromLibrary(gameOverSound, ClipNames::GAME_OVER);
    FillFromLibrary(lifeLostSound, ClipNames::LIFE_LOST);
    FillFromLibrary(bark, ClipNames::BARK);
    FillFromLibrary(startTwinkle, ClipNames::STAR_TWINKLE);
    FillFromLibrary(bubble, ClipNames::BUBBLE);
    FillFromLibrary(message, ClipNames::MESSAGE);
    FillFromLibrary(drink, ClipNames::DRINK);
    FillFromLibrary(win, ClipNames::WIN);
    FillFromLibrary(electric, ClipNames::ELECTRIC);
}

// ---- music ----

bool AudioManager::IsPlaying(const std::shared_ptr<const AudioClip>& clip) const {
    const engine::AudioSource* source = audioSource.Get();
    return source && source->IsPlaying() && source->GetClip() == clip;
}

void AudioManager::PlayGameMusic(bool overrideSettings) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || IsPlaying(gameMusic)) {
        return;
    }
    if (source->IsPlaying()) {
        source->Stop();
    }
    PlayMusic(gameMusic, overrideSettings);
}

void AudioManager::PlayFarmSounds() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || IsPlaying(farmSounds)) {
        return;
    }
    if (source->IsPlaying()) {
        source->Stop();
    }
    PlayMusic(farmSounds, false);
}

void AudioManager::PlayMusic(std::shared_ptr<const AudioClip> clip, bool overrideSettings) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !(overrideSettings || CustomPlayerPrefs::IsMusicOn())) {
        return;
    }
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
        StopMusic();
    }
}

void AudioManager::StopMusic() {
    pausedForResume = false;
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Pause();
    }
}

void AudioManager::Pause() {
    engine::AudioSource* source = audioSource.Get();
    if (source && source->IsPlaying()) {
        source->Pause();
        pausedForResume = true;
    }
}

void AudioManager::Resume() {
    // Music stopped on purpose, or never playing, stays silent after an advert.
    const bool resume = pausedForResume;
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

void AudioManager::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume) {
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
    engine::Destroy(clone, clip->GetLength());
    source->Play();
}

void AudioManager::PlayBubble(float volume) {
    PlayEffect(bubble, volume);
}

void AudioManager::PlayButtonClick() {
    PlayBubble(BUTTON_CLICK_VOLUME);
}

void AudioManager::PlayGameOver() {
    PlaySound(gameOverSound);
}
void AudioManager::PlayLifeLost() {
    PlaySound(lifeLostSound);
}
void AudioManager::Bark() {
    PlaySound(bark);
}
void AudioManager::PlayStarTwinkle() {
    PlaySound(startTwinkle);
}
void AudioManager::PlayMessage() {
    PlaySound(message);
}
void AudioManager::PlayDrink() {
    PlaySound(drink);
}
void AudioManager::PlayWin() {
    PlaySound(win);
}
void AudioManager::PlayElectric() {
    PlaySound(electric);
}
