#include "content/sounds/FarmSounds.h"

#include <utility>

#include "engine/audio/SoundLibrary.h"
#include "game/ui/ClipNames.h"

namespace content {

void RegisterFarmSounds() {
    using Make = std::shared_ptr<const engine::AudioClip> (*)();
    const std::pair<const char*, Make> clips[] = {
        {ClipNames::GAME_MUSIC, sounds::GameMusic},
        {ClipNames::FARM_SOUNDS, sounds::FarmSounds},
        {ClipNames::GAME_OVER, sounds::GameOver},
        {ClipNames::LIFE_LOST, sounds::LifeLost},
        {ClipNames::BARK, sounds::Bark},
        {ClipNames::STAR_TWINKLE, sounds::StarTwinkle},
        {ClipNames::BUBBLE, sounds::Bubble},
        {ClipNames::MESSAGE, sounds::Message},
        {ClipNames::DRINK, sounds::Drink},
        {ClipNames::WIN, sounds::Win},
        {ClipNames::ELECTRIC, sounds::Electric},
        {ClipNames::BUTTON_CLICK, sounds::ButtonClick},
    };
    for (const auto& [name, make] : clips) engine::SoundLibrary::Register(name, make);
}

}  // namespace content
