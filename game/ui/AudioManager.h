#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// All sound of the game: one looping music source (game music in the menus,
// farm ambience in the levels) and one-shot effects. Music obeys "musicOn",
// effects "soundsOn", both read at the moment of playing. The first manager
// survives every scene load; a later one removes its own component.
class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
  public:
    // The live manager; callers check it before use.
    static engine::Ref<AudioManager> singleton;

    void Awake() override;

    // Music.
    // Keeps the game music going when it already plays; stops anything else.
    void PlayGameMusic(bool overrideSettings);
    void PlayFarmSounds();
    void PlayMusic(std::shared_ptr<const engine::AudioClip> clip, bool overrideSettings);
    void ToggleGameMusic(bool on, bool overrideSettings);
    void ToggleFarmSounds(bool on);
    void StopMusic();
    // Around an advert: Resume continues only what Pause held.
    void Pause();
    void Resume();

    // Effects.
    void PlaySound(std::shared_ptr<const engine::AudioClip> clip);
    void PlayBubble(float volume);
    void PlayButtonClick();
    void PlayGameOver();
    void PlayLifeLost();
    void Bark();
    void PlayStarTwinkle();
    void PlayMessage();
    void PlayDrink();
    void PlayWin();
    void PlayElectric();

    // Set in the scene; a clip left empty is taken from the sound library by
    // its field name when it is first played, and a missing music source from
    // the manager's object.
    std::shared_ptr<const engine::AudioClip> gameMusic;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> farmSounds;
    std::shared_ptr<const engine::AudioClip> gameOverSound;
    std::shared_ptr<const engine::AudioClip> lifeLostSound;
    // Cloned for each effect: an object (active or not) with an AudioSource.
    engine::Ref<engine::GameObject> audioSourceTemplate;
    std::shared_ptr<const engine::AudioClip> bark;
    std::shared_ptr<const engine::AudioClip> startTwinkle;
    std::shared_ptr<const engine::AudioClip> bubble;
    std::shared_ptr<const engine::AudioClip> message;
    std::shared_ptr<const engine::AudioClip> drink;
    std::shared_ptr<const engine::AudioClip> win;
    std::shared_ptr<const engine::AudioClip> electric;

  private:
    static bool MayPlayMusic(bool overrideSettings);
    void PlayNamedEffect(std::shared_ptr<const engine::AudioClip>& clip, const char* clipName,
                         float volume);
    void PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
    bool IsPlaying(const std::shared_ptr<const engine::AudioClip>& clip) const;

    // Set by Pause when it held playing music; any other music change clears it.
    bool pausedForResume = false;
};
