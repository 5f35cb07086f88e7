#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/synth/Mix.h"
#include "engine/audio/synth/Note.h"

namespace engine::synth {

// Renders each distinct note once; a tune repeats most of its notes.
class NoteBank {
  public:
    void Add(Mix& mix, const Note& note);

  private:
    using Key = std::tuple<double, double, double, float, double, double, double, double, double,
                           std::vector<float>>;
    std::map<Key, std::vector<float>> rendered;
};

}  // namespace engine::synth
