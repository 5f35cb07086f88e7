#include "engine/audio/SoundLibrary.h"

#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

namespace engine {

SoundLibrary::SoundLibrary() : clips(ClipSynth::All()) {}

const SoundLibrary& SoundLibrary::Shared() {
    static const SoundLibrary library;
    return library;
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip->GetName() == name) return clip;
    Log::Warning("SoundLibrary: no clip named '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine
