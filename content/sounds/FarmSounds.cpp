#include "content/sounds/FarmSounds.h"

#include "engine/audio/SoundLibrary.h"
#include "game/ui/ClipNames.h"

namespace content {

void RegisterFarmSounds() {
    using Make = std::shared_ptr<const engine::AudioClip> (*)();
    // Clips that take over a millisecond to make (bench_sound_synthesis) are
    // kept in the cache folder, so neither the start nor a first play waits
    // for them after the first run; the rest are made when first played.
    struct Clip {
        const char* name;
        Make make;
        bool costly;
    };
    const Clip clips[] = {
        {ClipNames::GAME_MUSIC, sounds::GameMusic, true},
        {ClipNames::FARM_SOUNDS, sounds::FarmSounds, true},
        {ClipNames::GAME_OVER, sounds::GameOver, true},
        {ClipNames::LIFE_LOST, sounds::LifeLost, false},
        {ClipNames::BARK, sounds::Bark, false},
        {ClipNames::STAR_TWINKLE, sounds::StarTwinkle, true},
        {ClipNames::BUBBLE, sounds::Bubble, false},
        {ClipNames::MESSAGE, sounds::Message, false},
        {ClipNames::DRINK, sounds::Drink, false},
        {ClipNames::WIN, sounds::Win, true},
        {ClipNames::ELECTRIC, sounds::Electric, true},
        {ClipNames::BUTTON_CLICK, sounds::ButtonClick, false},
    };
    for (const Clip& clip : clips) {
        if (clip.costly) {
            engine::SoundLibrary::RegisterCached(clip.name, clip.make, SOUNDS_VERSION);
        } else {
            engine::SoundLibrary::Register(clip.name, clip.make);
        }
    }
}

}  // namespace content
