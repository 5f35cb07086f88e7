#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips kept as files in a folder, so a clip that is costly to make is made
// once and read back by later runs. Each file carries the version of its
// maker and a checksum of its samples: a file of another version, a short or
// damaged one, or one that cannot be read counts as missing, and the caller
// makes the clip again. A clip read back is the one that was stored, sample
// for sample.
class ClipCache {
  public:
    explicit ClipCache(std::filesystem::path folder);

    // The stored clip of that name made by `version` of its maker, or nullptr.
    std::shared_ptr<const AudioClip> Load(const std::string& name, std::string_view version) const;
    // Writes the clip (through a temporary file, so a reader never sees half
    // of one); false, with a warning, when it cannot.
    bool Store(const AudioClip& clip, std::string_view version) const;

    // Where a clip of that name is kept; empty for a name that cannot be a
    // plain file name (anything but letters, digits, '-' and '_').
    std::filesystem::path FileFor(const std::string& name) const;

  private:
    std::filesystem::path folder;
};

}  // namespace engine
