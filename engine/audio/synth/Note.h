#pragma once

#include <vector>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Mix.h"
#include "engine/audio/synth/Noise.h"

namespace engine::synth {

// A pitched note from weighted harmonics; frequency may glide and wobble.
struct Note {
    double start = 0.0;
    double duration = 0.2;
    double frequency = 440.0;
    double glideTo = 0.0;  // end frequency of an exponential glide, 0 for none
    float amplitude = 0.3f;
    Envelope envelope;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    std::vector<float> harmonics = {1.0f};
};

// The note's samples from its own start.
std::vector<float> RenderNote(const Note& note);
void AddNote(Mix& mix, const Note& note);
// A noise burst coloured by a band-pass.
void AddNoiseHit(Mix& mix, Noise& noise, double start, double duration, float amplitude,
                 double centre, double q, const Envelope& envelope);

}  // namespace engine::synth
