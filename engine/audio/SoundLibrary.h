#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's clips by name (the names are ClipSynth's constants), made once
// when the library is first asked for.
class SoundLibrary {
  public:
    // Synthesises every clip.
    SoundLibrary();

    // The process-wide library, built on first use.
    static const SoundLibrary& Shared();

    // The clip of that name, or nullptr (with a warning) for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& GetAll() const { return clips; }

  private:
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace engine
