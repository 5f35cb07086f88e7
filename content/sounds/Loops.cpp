#include <array>
#include <cmath>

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

std::shared_ptr<const engine::AudioClip> GameMusic() {
    constexpr double BEAT = 0.5;  // 120 beats a minute
    constexpr double EIGHTH = BEAT / 2.0;
    constexpr int BARS = 4;
    Mix mix(BARS * 4 * BEAT, true);
    Noise noise(0x6d757369u);
    NoteBank bank;

    // I - V - vi - IV, as MIDI roots with their chord tones.
    const std::array<std::array<int, 3>, BARS> chords = {
        {{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48}}};
    struct MelodyNote {
        int eighth;
        int length;
        int midi;
    };
    const std::array<MelodyNote, 26> melody = {{
        {0, 1, 72},  {1, 1, 76},  {2, 1, 79},  {3, 1, 76},  {4, 2, 84},  {6, 2, 79},  {8, 1, 74},
        {9, 1, 79},  {10, 1, 83}, {11, 1, 79}, {12, 2, 86}, {14, 1, 83}, {15, 1, 81}, {16, 1, 76},
        {17, 1, 81}, {18, 1, 84}, {19, 1, 81}, {20, 2, 88}, {22, 1, 84}, {23, 1, 83}, {24, 1, 77},
        {25, 1, 81}, {26, 1, 84}, {27, 1, 81}, {28, 2, 79}, {30, 2, 76},
    }};
    for (const MelodyNote& m : melody) {
        Note note;
        note.start = m.eighth * EIGHTH;
        note.duration = m.length * EIGHTH - 0.02;
        note.frequency = MidiToHz(m.midi);
        note.amplitude = 0.30f;
        note.envelope = {0.006, 3.0, 0.04};
        note.vibratoRate = 5.5;
        note.vibratoDepth = 0.003;
        note.harmonics = {1.0f, 0.35f, 0.22f, 0.1f, 0.05f};
        bank.Add(mix, note);
    }

    for (int bar = 0; bar < BARS; ++bar) {
        const auto& chord = chords[bar];
        const double barStart = bar * 4 * BEAT;
        // Oom-pah bass: root, fifth, octave, fifth.
        const std::array<int, 4> bass = {chord[0] - 12, chord[2] - 12, chord[0], chord[2] - 12};
        for (int beat = 0; beat < 4; ++beat) {
            Note note;
            note.start = barStart + beat * BEAT;
            note.duration = BEAT * 0.9;
            note.frequency = MidiToHz(bass[beat]);
            note.amplitude = 0.34f;
            note.envelope = {0.006, 4.0, 0.05};
            note.harmonics = {1.0f, 0.3f, 0.12f};
            bank.Add(mix, note);
        }
        // Soft chord stabs on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            for (int tone : chord) {
                Note note;
                note.start = barStart + beat * BEAT + EIGHTH;
                note.duration = 0.12;
                note.frequency = MidiToHz(tone + 12);
                note.amplitude = 0.07f;
                note.envelope = {0.004, 10.0, 0.04};
                note.harmonics = {1.0f, 0.25f};
                bank.Add(mix, note);
            }
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * BEAT;
            if (beat % 2 == 0) {
                Note kick;
                kick.start = at;
                kick.duration = 0.18;
                kick.frequency = 150.0;
                kick.glideTo = 45.0;
                kick.amplitude = 0.55f;
                kick.envelope = {0.002, 22.0, 0.03};
                bank.Add(mix, kick);
            } else {
                AddNoiseHit(mix, noise, at, 0.15, 0.9f, 1800.0, 0.9, {0.002, 28.0, 0.03});
                Note body;
                body.start = at;
                body.duration = 0.1;
                body.frequency = 190.0;
                body.amplitude = 0.15f;
                body.envelope = {0.002, 30.0, 0.02};
                bank.Add(mix, body);
            }
            for (int half = 0; half < 2; ++half) {
                AddNoiseHit(mix, noise, at + half * EIGHTH, 0.05, half ? 0.35f : 0.22f, 8000.0, 1.2,
                            {0.001, 70.0, 0.01});
            }
        }
    }
    return MakeClip(ClipNames::GAME_MUSIC, std::move(mix), 0.85f);
}

std::shared_ptr<const engine::AudioClip> FarmSounds() {
    constexpr double LENGTH = 12.0;
    constexpr double FADE = 0.5;
    Noise noise(0x6661726du);
    Mix mix(LENGTH, true);
    const std::size_t loopSize = mix.Size();
    const std::size_t fadeSize = static_cast<std::size_t>(FADE * RATE);

    // Wind: low-passed noise whose gusts repeat a whole number of times per
    // loop; rendered a little past the end and cross-faded onto the start, so
    // the filter's memory carries over the join. It holds nothing above a
    // few hundred hertz, so it is made at a quarter of the rate and
    // interpolated up, which keeps start-up cheap.
    constexpr int DOWN = 4;
    const std::size_t slowLoop = loopSize / DOWN;
    const std::size_t slowFade = fadeSize / DOWN;
    std::vector<float> wind(slowLoop + slowFade);
    LowPass first(350.0, RATE / DOWN), second(350.0, RATE / DOWN);
    const SineTable& sine = Sine();
    double gust = 0.0;
    for (std::size_t i = 0; i < wind.size(); ++i) {
        if (i % 16 == 0) {
            const double phase = static_cast<double>(i) / slowLoop;
            gust = 0.6 + 0.25 * sine(2.0 * phase) + 0.15 * sine(5.0 * phase + 0.2);
            first.SetFrequency(250.0 + 350.0 * gust);
        }
        wind[i] = second.Process(first.Process(noise.Next())) * static_cast<float>(gust);
    }
    for (std::size_t i = 0; i < slowFade; ++i) {
        const double w = static_cast<double>(i) / slowFade;  // equal power for noise
        wind[i] = static_cast<float>(wind[i] * std::sin(w * PI / 2) +
                                     wind[slowLoop + i] * std::cos(w * PI / 2));
    }
    for (std::size_t i = 0; i < loopSize; ++i) {
        const std::size_t at = i / DOWN;
        const float frac = static_cast<float>(i % DOWN) / DOWN;
        const float next = wind[(at + 1) % slowLoop];  // the last one leads into the first
        mix[i] = wind[at] + (next - wind[at]) * frac;
    }
    // The wind comes out near 0.1 peak; birds and the cow sit above it.
    for (std::size_t i = 0; i < loopSize; ++i) mix[i] *= 2.5f;

    // Bird chirps in small groups at seeded moments.
    for (double groupAt : {1.3, 4.2, 7.7, 10.4}) {
        const double at = groupAt + noise.Range(-0.3, 0.3);
        const int chirps = noise.Next() > 0.0f ? 3 : 2;
        const double pitch = noise.Range(0.9, 1.15);
        for (int c = 0; c < chirps; ++c) {
            Note chirp;
            chirp.start = at + c * 0.11;
            chirp.duration = 0.07;
            chirp.frequency = 2900.0 * pitch;
            chirp.glideTo = 4300.0 * pitch;
            chirp.amplitude = 0.16f;
            chirp.envelope = {0.015, 8.0, 0.03};
            chirp.harmonics = {1.0f, 0.08f};
            AddNote(mix, chirp);
        }
    }

    // A distant moo: a low gliding voice, muffled by distance.
    Mix moo(1.5, false);
    Note voice;
    voice.duration = 1.45;
    voice.frequency = 135.0;
    voice.glideTo = 98.0;
    voice.amplitude = 0.3f;
    voice.envelope = {0.3, 0.3, 0.45};
    voice.vibratoRate = 4.5;
    voice.vibratoDepth = 0.012;
    voice.harmonics = {0.5f, 1.0f, 0.8f, 0.55f, 0.3f, 0.18f, 0.1f, 0.05f};
    AddNote(moo, voice);
    LowPass distance(900.0);
    const long mooAt = ToSample(5.6);
    for (std::size_t i = 0; i < moo.Size(); ++i)
        mix.Add(mooAt + static_cast<long>(i), distance.Process(moo[i]));

    return MakeClip(ClipNames::FARM_SOUNDS, std::move(mix), 0.6f);
}

}  // namespace content::sounds
