/*
 * Synthesises the farm's one-shot sounds. Each function creates a Mix of fixed length in seconds,
 * adds notes, noise or samples worked out one by one, and moves the Mix into MakeClip under its
 * ClipNames name. Noise generators are local with fixed seeds, so a clip comes out the same each
 * time, but adding, removing or reordering a draw alters the random values after it. Lengths are
 * matched by hand to the last sound's end, so a change of timing needs a look at the Mix length as
 * well.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sounds/FarmSounds.h"
#include "engine/audio/synth/BandPass.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/LowPass.h"
#include "engine/audio/synth/Mix.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Note.h"
#include "engine/audio/synth/NoteBank.h"
#include "engine/audio/synth/SineTable.h"
#include "engine/audio/synth/Synth.h"
#include "game/ui/ClipNames.h"

namespace content::sounds {

using namespace engine::synth;

std::shared_ptr<const engine::AudioClip> GameOver() {
    Mix mix(2.45, false);
    const std::array<int, 4> notes = {62, 61, 60, 59};
    for (int i = 0; i < 4; ++i) {
        // The last note starts at 1.26 and ends at 2.41, just inside the 2.45 of the mix; the
        // earlier ones leave 0.04 of silence before the next.
        const bool last = i == 3;
        Note note;
        note.start = i * 0.42;
        note.duration = last ? 1.15 : 0.38;
        note.frequency = MidiToHz(notes[i]);
        // A factor of 0.94 is about a semitone down, 0.985 about a quarter of one.
        note.glideTo = note.frequency * (last ? 0.94 : 0.985);  // each one sags
        note.amplitude = 0.3f;
        note.envelope = {0.04, last ? 1.2 : 2.0, last ? 0.35 : 0.08};
        note.vibratoRate = last ? 6.0 : 0.0;
        note.vibratoDepth = last ? 0.02 : 0.0;
        // A muted saw: strong low harmonics, a dull top.
        note.harmonics = {1.0f, 0.6f, 0.42f, 0.3f, 0.2f, 0.12f, 0.07f, 0.04f};
        AddNote(mix, note);
    }
    return MakeClip(ClipNames::GAME_OVER, std::move(mix), 0.8f);
}

std::shared_ptr<const engine::AudioClip> LifeLost() {
    Mix mix(0.32, false);
    Note blip;
    blip.duration = 0.32;
    blip.frequency = 900.0;
    // A fall of just over two octaves in a third of a second.
    blip.glideTo = 220.0;
    blip.amplitude = 0.4f;
    blip.envelope = {0.003, 6.0, 0.04};
    // Odd harmonics only, weighted about 1/n, give the hollow tone of a square wave.
    blip.harmonics = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f};
    AddNote(mix, blip);
    return MakeClip(ClipNames::LIFE_LOST, std::move(mix), 0.75f);
}

std::shared_ptr<const engine::AudioClip> Bark() {
    Mix mix(0.38, false);
    // Shared by both barks, so the second gets different breath from the first.
    Noise noise(0x6261726bu);
    for (int b = 0; b < 2; ++b) {
        // A voiced buzz with breath, shaped by two mouth formants.
        Mix source(0.14, false);
        Note buzz;
        buzz.duration = 0.14;
        buzz.frequency = b == 0 ? 520.0 : 480.0;
        buzz.glideTo = buzz.frequency * 0.65;
        buzz.amplitude = 0.5f;
        // Kept flat, with a decay of 0, because the bark's real shape is applied after the filters
        // by the EnvelopeRun below.
        buzz.envelope = {0.001, 0.0, 0.001};
        buzz.harmonics = {1.0f, 0.7f, 0.55f, 0.45f, 0.35f, 0.28f, 0.2f, 0.15f};
        AddNote(source, buzz);
        // Filters and envelope carry state from sample to sample, so each bark gets fresh ones and
        // steps them once per sample.
        BandPass low(900.0, 3.0), high(2100.0, 4.0);
        EnvelopeRun envelope({0.005, 18.0, 0.02}, 0.14);
        // The second bark starts at 0.22 and ends at 0.36, within the 0.38 of the mix.
        const long at = ToSample(b * 0.22);
        for (std::size_t i = 0; i < source.Size(); ++i) {
            const float x = source[i] + 0.4f * noise.Next();
            mix.Add(at + static_cast<long>(i),
                    (low.Process(x) + 0.6f * high.Process(x)) * envelope.Next());
        }
    }
    return MakeClip(ClipNames::BARK, std::move(mix), 0.8f);
}

std::shared_ptr<const engine::AudioClip> StarTwinkle() {
    Mix mix(0.9, false);
    Noise noise(0x73746172u);
    const std::array<int, 5> arpeggio = {84, 88, 91, 96, 100};
    const SineTable& sine = Sine();
    for (std::size_t n = 0; n < arpeggio.size(); ++n) {
        // A bell: a few partials, the inharmonic ones dying first.
        const double start = n * 0.07;
        // Later bells are shorter, so that all of them end with the mix at the latest.
        const double duration = 0.9 - start;
        const double f = MidiToHz(arpeggio[n]);
        struct Partial {
            double ratio;
            float weight;
            double decay;
        };
        for (const Partial& p : {Partial{1.0, 1.0f, 6.0}, Partial{2.0, 0.3f, 9.0},
                                 Partial{2.76, 0.22f, 12.0}, Partial{5.4, 0.08f, 18.0}}) {
            // Partials close to half the sample rate are dropped, as anything above it would fold
            // back as a false lower tone. The highest candidate is note 100, about 2637 Hz, times
            // 5.4, or some 14,240 Hz.
            if (f * p.ratio > RATE * 0.45) continue;
            Note partial;
            partial.start = start;
            // A partial is inaudible once it has decayed by e^-5.5.
            partial.duration = std::min(duration, 5.5 / p.decay);
            partial.frequency = f * p.ratio;
            partial.amplitude = 0.16f * p.weight;
            partial.envelope = {0.002, p.decay, 0.06};
            AddNote(mix, partial);
        }
    }
    // Shimmer: a fast tremolo and a scatter of tiny bright grains.
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Swings the level between 0.7 and 1.3, 18 times a second. It runs before the grains are
        // added, so they keep an even level.
        mix[i] *= 1.0f + 0.3f * sine(18.0 * t);
    }
    for (int g = 0; g < 14; ++g) {
        // The latest grain ends by 0.775, well before the clip does.
        const double at = noise.Range(0.1, 0.75);
        AddNoiseHit(mix, noise, at, 0.025, 0.25f, 9000.0, 3.0, {0.002, 60.0, 0.01});
    }
    return MakeClip(ClipNames::STAR_TWINKLE, std::move(mix), 0.8f);
}

std::shared_ptr<const engine::AudioClip> Bubble() {
    Mix mix(0.14, false);
    Note pop;
    pop.duration = 0.14;
    pop.frequency = 350.0;
    // Rises a little over two octaves; the fast decay makes it a pop, not a whistle.
    pop.glideTo = 1600.0;
    pop.amplitude = 0.5f;
    pop.envelope = {0.002, 24.0, 0.02};
    pop.harmonics = {1.0f, 0.1f};
    AddNote(mix, pop);
    return MakeClip(ClipNames::BUBBLE, std::move(mix), 0.8f);
}

std::shared_ptr<const engine::AudioClip> Message() {
    Mix mix(0.91, false);
    // The second tone is a fifth above the first. It enters at 0.16 while the first still rings,
    // and ends at 0.91 with the mix.
    const std::array<double, 2> tones = {880.0, 1318.5};
    for (int n = 0; n < 2; ++n) {
        Note chime;
        chime.start = n * 0.16;
        chime.duration = 0.75;
        chime.frequency = tones[n];
        chime.amplitude = 0.3f;
        chime.envelope = {0.008, 4.5, 0.1};
        chime.harmonics = {1.0f, 0.15f, 0.05f};
        AddNote(mix, chime);
    }
    return MakeClip(ClipNames::MESSAGE, std::move(mix), 0.6f);
}

std::shared_ptr<const engine::AudioClip> Drink() {
    Mix mix(0.76, false);
    Noise noise(0x6472696eu);
    // The last gulp comes after a slightly longer pause, 0.22 instead of 0.19.
    const std::array<double, 4> starts = {0.0, 0.19, 0.38, 0.6};
    for (std::size_t g = 0; g < starts.size(); ++g) {
        // A gulp: a throat note that drops, and a wet slurp of low noise.
        const double base = 200.0 + noise.Range(-25.0, 25.0);
        Note gulp;
        gulp.start = starts[g];
        gulp.duration = 0.13;
        // From 1.4 to 0.7 times the base is a fall of one octave: a base of 200 goes from 280 to
        // 140 Hz.
        gulp.frequency = base * 1.4;
        gulp.glideTo = base * 0.7;
        gulp.amplitude = 0.45f;
        gulp.envelope = {0.006, 14.0, 0.03};
        gulp.harmonics = {1.0f, 0.25f, 0.1f};
        AddNote(mix, gulp);
        // Starts 0.03 into the gulp and lasts 0.1, so both end together.
        AddNoiseHit(mix, noise, starts[g] + 0.03, 0.1, 0.5f, 500.0, 2.5, {0.01, 20.0, 0.03});
    }
    return MakeClip(ClipNames::DRINK, std::move(mix), 0.75f);
}

std::shared_ptr<const engine::AudioClip> Win() {
    Mix mix(1.65, false);
    const std::vector<float> brass = {1.0f, 0.7f, 0.5f, 0.38f, 0.26f, 0.18f, 0.1f, 0.06f};
    const std::array<int, 4> pickup = {67, 72, 76, 79};
    for (std::size_t n = 0; n < pickup.size(); ++n) {
        Note note;
        note.start = n * 0.14;
        // The fourth pickup note is held twice as long and ends at 0.68, leaving a short breath
        // before the chord at 0.72.
        note.duration = n == 3 ? 0.26 : 0.13;
        note.frequency = MidiToHz(pickup[n]);
        note.amplitude = 0.28f;
        note.envelope = {0.02, 1.5, 0.03};
        note.harmonics = brass;
        AddNote(mix, note);
    }
    for (int tone : {72, 76, 79, 84}) {
        Note note;
        note.start = 0.72;
        note.duration = 0.93;
        note.frequency = MidiToHz(tone);
        // Quieter than the pickup's 0.28 because four of these sound at once.
        note.amplitude = 0.17f;
        note.envelope = {0.03, 1.0, 0.3};
        note.vibratoRate = 5.0;
        note.vibratoDepth = 0.006;
        note.harmonics = brass;
        AddNote(mix, note);
    }
    return MakeClip(ClipNames::WIN, std::move(mix), 0.85f);
}

std::shared_ptr<const engine::AudioClip> Electric() {
    constexpr double LENGTH = 0.6;
    Mix mix(LENGTH, false);
    Noise noise(0x7a617070u);
    const SineTable& sine = Sine();
    EnvelopeRun envelope({0.002, 1.5, 0.06}, LENGTH);
    BandPass crackle(5000.0, 0.8);
    double phase = 0.0;
    float gate = 1.0f;
    // Starting at 0 makes the first sample draw a gate, so the initial 1.0 is never heard.
    long nextGate = 0;
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The arc flickers: the buzz jumps between loud and weak every few ms.
        if (static_cast<long>(i) >= nextGate) {
            gate = static_cast<float>(noise.Range(0.25, 1.0));
            // Added to the previous change point, not to i, so each level is held for 6 to 30 ms.
            nextGate += ToSample(noise.Range(0.006, 0.03));
        }
        const double f = 110.0 * (1.0 + 0.18 * sine(13.0 * t));
        // The pitch wobbles between about 90 and 130 Hz, so the phase is summed step by step;
        // multiplying the current f by t would make the wave jump. Phase counts whole cycles,
        // which is why its fraction gives the saw.
        phase += f / RATE;
        const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
        // tanh rounds off the boosted wave and keeps the buzz between -1 and 1, however high the
        // sum goes.
        const float buzz = std::tanh(2.5f * (saw + 0.3f * sine(phase * 3.0)));
        const float sparks = crackle.Process(noise.Next()) * (noise.Next() > 0.6f ? 1.5f : 0.2f);
        mix[i] = (0.5f * buzz * gate + 0.5f * sparks) * envelope.Next();
    }
    return MakeClip(ClipNames::ELECTRIC, std::move(mix), 0.8f);
}

std::shared_ptr<const engine::AudioClip> ButtonClick() {
    constexpr double LENGTH = 0.02;
    Mix mix(LENGTH, false);
    Noise noise(0x636c6963u);
    // The noise dies away within a few milliseconds, and the slower tick leaves a trace of 2200 Hz
    // pitch behind it.
    EnvelopeRun snap({0.0003, 900.0, 0.002}, LENGTH);
    EnvelopeRun tick({0.0003, 350.0, 0.004}, LENGTH);
    const SineTable& sine = Sine();
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        mix[i] = noise.Next() * snap.Next() + 0.8f * sine(2200.0 * t) * tick.Next();
    }
    return MakeClip(ClipNames::BUTTON_CLICK, std::move(mix), 0.6f);
}

}  // namespace content::sounds
