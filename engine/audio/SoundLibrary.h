#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips a game plays, by name. The game registers how to make each one
// at start-up; a clip is made the first time it is asked for and then
// shared:
//
//     engine::SoundLibrary::Register("click", [] { return MakeClick(); });
//     std::shared_ptr<const engine::AudioClip> click = engine::SoundLibrary::Get("click");
//
// The first registration of a name stands and later ones are ignored, so
// registering twice is harmless and a clip already handed out stays the one.
class SoundLibrary {
  public:
    using Make = std::function<std::shared_ptr<const AudioClip>()>;

    // False (and nothing changes) when the name is already registered.
    static bool Register(const std::string& name, Make make);
    static bool Contains(std::string_view name);
    // The clip of that name, made now if it is the first ask; nullptr (with
    // a warning) for an unknown name or a maker that made nothing.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // Forgets every registration and clip (tests).
    static void ResetForTests();
};

}  // namespace engine
