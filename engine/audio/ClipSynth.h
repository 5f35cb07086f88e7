#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, made in code as 44.1 kHz mono PCM, so no sample files
// ship. Every clip is deterministic (its noise has a fixed seed of its own and
// never touches the shared Random) and starts and ends at silence; the two
// loops join their end to their start without a click.
class ClipSynth {
  public:
    // Clip names, as the sound manager's fields call them.
    static constexpr const char* GAME_MUSIC = "gameMusic";
    static constexpr const char* FARM_SOUNDS = "farmSounds";
    static constexpr const char* GAME_OVER = "gameOverSound";
    static constexpr const char* LIFE_LOST = "lifeLostSound";
    static constexpr const char* BARK = "bark";
    static constexpr const char* STAR_TWINKLE = "startTwinkle";
    static constexpr const char* BUBBLE = "bubble";
    static constexpr const char* MESSAGE = "message";
    static constexpr const char* DRINK = "drink";
    static constexpr const char* WIN = "win";
    static constexpr const char* ELECTRIC = "electric";
    static constexpr const char* BUTTON_CLICK = "buttonClick";

    // Four bars of a cheerful tune (melody, bass, chords, drums); loops.
    static std::shared_ptr<const AudioClip> GameMusic();
    // Wind, birds and a distant cow; loops.
    static std::shared_ptr<const AudioClip> FarmSounds();
    // Four falling, muted brass notes, the last one wobbling.
    static std::shared_ptr<const AudioClip> GameOver();
    // A short falling blip.
    static std::shared_ptr<const AudioClip> LifeLost();
    // Two short barks.
    static std::shared_ptr<const AudioClip> Bark();
    // A rising bell arpeggio with sparkle.
    static std::shared_ptr<const AudioClip> StarTwinkle();
    // A pop that sweeps upwards.
    static std::shared_ptr<const AudioClip> Bubble();
    // A soft two-note chime.
    static std::shared_ptr<const AudioClip> Message();
    // A few gulps.
    static std::shared_ptr<const AudioClip> Drink();
    // A rising fanfare that lands on a chord.
    static std::shared_ptr<const AudioClip> Win();
    // A crackling electric buzz.
    static std::shared_ptr<const AudioClip> Electric();
    // A very short click.
    static std::shared_ptr<const AudioClip> ButtonClick();

    // Every clip above, in declaration order.
    static std::vector<std::shared_ptr<const AudioClip>> All();
};

}  // namespace engine
