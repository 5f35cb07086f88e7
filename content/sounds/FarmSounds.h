#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

// Puts the farm's twelve clips into engine::SoundLibrary under their
// ClipNames; each is made the first time it is asked for, and the costly ones
// are kept in the library's cache folder. Harmless to call again.
void RegisterFarmSounds();

// What the cached clips were made by. Change it whenever any clip's sound
// changes, or players keep hearing the old one; the clip fingerprints in
// FarmSoundsTest fail as a reminder.
inline constexpr const char* SOUNDS_VERSION = "farm-sounds-1";

// The farm's sounds, made in code from the engine's synthesiser, so no sample
// files ship. Every clip is deterministic and starts and ends at silence; the
// two loops join their end to their start without a click.
namespace sounds {
// Four bars of a cheerful tune (melody, bass, chords, drums); loops.
std::shared_ptr<const engine::AudioClip> GameMusic();
// Wind, birds and a distant cow; loops.
std::shared_ptr<const engine::AudioClip> FarmSounds();
// Four falling, muted brass notes, the last one wobbling.
std::shared_ptr<const engine::AudioClip> GameOver();
// A short falling blip.
std::shared_ptr<const engine::AudioClip> LifeLost();
// Two short barks.
std::shared_ptr<const engine::AudioClip> Bark();
// A rising bell arpeggio with sparkle.
std::shared_ptr<const engine::AudioClip> StarTwinkle();
// A pop that sweeps upwards.
std::shared_ptr<const engine::AudioClip> Bubble();
// A soft two-note chime.
std::shared_ptr<const engine::AudioClip> Message();
// A few gulps.
std::shared_ptr<const engine::AudioClip> Drink();
// A rising fanfare that lands on a chord.
std::shared_ptr<const engine::AudioClip> Win();
// A crackling electric buzz.
std::shared_ptr<const engine::AudioClip> Electric();
// A very short click.
std::shared_ptr<const engine::AudioClip> ButtonClick();
}  // namespace sounds

}  // namespace content
