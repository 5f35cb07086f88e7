#pragma once

// The names the farm's clips go by in engine::SoundLibrary; the sound
// manager's fields are called the same. content/sounds/ registers them.
struct ClipNames {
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
};
