/*
 * Renders pitched notes and filtered noise bursts and adds them to a mix. RenderNote keeps a
 * running phase, glide factor and envelope, and builds each sample by summing weighted harmonics
 * of one sine. AddNote places the result at the note's start, while AddNoiseHit writes straight
 * into the mix.
 */
#include "engine/audio/synth/Note.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/BandPass.h"
#include "engine/audio/synth/SineTable.h"
#include "engine/audio/synth/Synth.h"

namespace engine::synth {

std::vector<float> RenderNote(const Note& note) {
    const SineTable& sine = Sine();
    const long count = ToSample(note.duration);
    std::vector<float> out(static_cast<std::size_t>(std::max<long>(0, count)));
    const double ratio = note.glideTo > 0.0 ? note.glideTo / note.frequency : 1.0;
    // The count-th root of the ratio, so multiplying once a sample covers the glide evenly in
    // pitch: 440 to 880 over 100 samples multiplies by 2^(1/100) each time.
    const double glideStep = std::pow(ratio, 1.0 / std::max<long>(1, count));
    EnvelopeRun envelope(note.envelope, note.duration);
    const std::size_t harmonics = note.harmonics.size();
    std::size_t audible = 0;
    double glide = 1.0;
    double phase = 0.0;  // in [0, 1)
    for (long i = 0; i < count; ++i) {
        double f = note.frequency * glide;
        glide *= glideStep;
        if (note.vibratoDepth > 0.0) {
            f *= 1.0 + note.vibratoDepth * sine(note.vibratoRate * static_cast<double>(i) / RATE);
        }
        // Cycles per sample. At 440 Hz and 44.1 kHz this is about 0.00998, and 0.45 / 0.00998
        // allows 45 harmonics.
        const double step = f / RATE;
        // Harmonics above Nyquist would fold back as noise; the pitch moves
        // slowly, so the cut-off is refreshed now and then.
        if (i % 64 == 0) audible = std::min(harmonics, static_cast<std::size_t>(0.45 / step));
        // sin(h x) for every h from sin x and cos x (Chebyshev recurrence):
        // two table reads a sample however many harmonics there are.
        const float sinX = sine.Unit(phase);
        // Cosine is sine a quarter cycle ahead; the two branches keep the table argument in [0,
        // 1).
        const float twoCos = 2.0f * sine.Unit(phase < 0.75 ? phase + 0.25 : phase - 0.75);
        // The recurrence starts from sin(0) = 0 and sin(x), so harmonics[0] weights the
        // fundamental.
        float previous = 0.0f;
        float current = sinX;
        float value = 0.0f;
        for (std::size_t h = 0; h < audible; ++h) {
            value += note.harmonics[h] * current;
            const float next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        // Accumulating the phase, rather than computing it from i, keeps the wave continuous while
        // the frequency changes.
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        out[static_cast<std::size_t>(i)] = value * note.amplitude * envelope.Next();
    }
    return out;
}

void AddNote(Mix& mix, const Note& note) {
    AddSamples(mix, note.start, RenderNote(note));
}

// Each hit draws count values from the caller's noise stream, so reordering hits or changing a
// duration alters the noise of those that follow.
void AddNoiseHit(Mix& mix, Noise& noise, double start, double duration, float amplitude,
                 double centre, double q, const Envelope& envelope) {
    BandPass filter(centre, q);
    EnvelopeRun run(envelope, duration);
    const long first = ToSample(start);
    const long count = ToSample(duration);
    for (long i = 0; i < count; ++i)
        mix.Add(first + i, filter.Process(noise.Next()) * amplitude * run.Next());
}

}  // namespace engine::synth
