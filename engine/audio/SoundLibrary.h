#pragma once

#include <filesystem>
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
// A clip that is costly to make can be registered with the version of its
// maker: once the game names a cache folder, such a clip is made once and
// read back from that folder by later runs (ClipCache), the same sample for
// sample.
//
// The first registration of a name stands and later ones are ignored, so
// registering twice is harmless and a clip already handed out stays the one.
class SoundLibrary {
  public:
    using Make = std::function<std::shared_ptr<const AudioClip>()>;

    // False (and nothing changes) when the name is already registered.
    static bool Register(const std::string& name, Make make);
    // Register, and the clip is kept in the cache folder under `version`,
    // which must change whenever what the maker makes changes.
    static bool RegisterCached(const std::string& name, Make make, std::string version);
    // Where cached clips are kept; an empty path (the start) keeps none.
    static void UseCacheFolder(const std::filesystem::path& folder);
    static bool Contains(std::string_view name);
    // The clip of that name, made now if it is the first ask; nullptr (with
    // a warning) for an unknown name or a maker that made nothing.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // Forgets every registration, clip and the cache folder (tests).
    static void ResetForTests();
};

}  // namespace engine
