#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

namespace {

constexpr int RATE = AudioClip::DEFAULT_SAMPLE_RATE;
constexpr double PI = 3.14159265358979323846;

// A table sine: thousands of partials are summed per clip, and the start-up
// budget is a few milliseconds, so std::sin per sample is too slow.
class SineTable {
  public:
    static constexpr int SIZE = 4096;
    SineTable() {
        for (int i = 0; i <= SIZE; ++i)
            table[i] = static_cast<float>(std::sin(2.0 * PI * i / SIZE));
    }
    // Sine of a phase in cycles.
    float operator()(double cycles) const {
        const double wrapped = (cycles - std::floor(cycles)) * SIZE;
        // Rounding can put a tiny negative phase exactly on 1.0.
        const int index = std::min(static_cast<int>(wrapped), SIZE - 1);
        const float frac = static_cast<float>(wrapped - index);
        return table[index] + (table[index + 1] - table[index]) * frac;
    }
    // The same for a phase already in [0, 1), without the wrap.
    float Unit(double cycles) const {
        const double scaled = cycles * SIZE;
        const int index = static_cast<int>(scaled);
        const float frac = static_cast<float>(scaled - index);
        return table[index] + (table[index + 1] - table[index]) * frac;
    }

  private:
    std::array<float, SIZE + 1> table{};
};

const SineTable& Sine() {
    static const SineTable sine;
    return sine;
}

// Seeded white noise in [-1, 1] (xorshift32); each clip owns its stream.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    // Uniform in [min, max].
    double Range(double min, double max) { return min + (max - min) * (Next() * 0.5 + 0.5); }

  private:
    std::uint32_t state;
};

// RBJ band-pass (constant peak gain) for formants and noise colour.
class BandPass {
  public:
    BandPass(double frequency, double q) {
        const double w = 2.0 * PI * frequency / RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    float Process(float x) {
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

  private:
    double b0 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

class LowPass {
  public:
    explicit LowPass(double frequency, int sampleRate = RATE) : rate(sampleRate) {
        SetFrequency(frequency);
    }
    void SetFrequency(double frequency) { k = 1.0 - std::exp(-2.0 * PI * frequency / rate); }
    float Process(float x) {
        y += k * (x - y);
        return static_cast<float>(y);
    }

  private:
    int rate;
    double k = 0;
    double y = 0;
};

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Linear attack, exponential decay, linear release that reaches 0 exactly at
// the note's end, so no note can end in a step.
struct Envelope {
    double attack = 0.005;
    double decayRate = 0.0;  // 1/s
    double release = 0.03;
};

// Walks an envelope sample by sample; the decay is stepped, not recomputed.
class EnvelopeRun {
  public:
    EnvelopeRun(const Envelope& envelope, double duration)
        : attack(std::max<long>(1, std::lround(envelope.attack * RATE))),
          release(std::max<long>(1, std::lround(envelope.release * RATE))),
          count(std::lround(duration * RATE)),
          step(std::exp(-envelope.decayRate / RATE)) {}

    float Next() {
        if (index >= count) return 0.0f;
        double level = decay;
        if (index < attack) level *= static_cast<double>(index) / attack;
        const long untilEnd = count - index;
        if (untilEnd < release) level *= static_cast<double>(untilEnd) / release;
        decay *= step;
        ++index;
        return static_cast<float>(level);
    }

  private:
    long attack;
    long release;
    long count;
    double step;
    double decay = 1.0;
    long index = 0;
};

// A mono mix buffer. A looping clip writes past its end onto its start, so
// tails cross the loop point the way they would in a played loop.
class Mix {
  public:
    Mix(double seconds, bool loops)
        : samples(static_cast<std::size_t>(std::lround(seconds * RATE))), wraps(loops) {}

    std::size_t Size() const { return samples.size(); }
    void Add(long index, float value) {
        const long size = static_cast<long>(samples.size());
        if (wraps) {
            if (index >= size || index < 0) index = ((index % size) + size) % size;
        } else if (index < 0 || index >= size) {
            return;
        }
        samples[static_cast<std::size_t>(index)] += value;
    }
    float& operator[](std::size_t i) { return samples[i]; }

    // Scales to the wanted peak; a soft limit keeps the sum of voices under it.
    std::vector<float> Finish(float peak) && {
        float max = 0.0f;
        for (float s : samples) max = std::max(max, std::abs(s));
        if (max > 0.0f) {
            const float gain = peak / max;
            for (float& s : samples) s *= gain;
        }
        return std::move(samples);
    }

  private:
    std::vector<float> samples;
    bool wraps;
};

long ToSample(double seconds) {
    return std::lround(seconds * RATE);
}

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
std::vector<float> RenderNote(const Note& note) {
    const SineTable& sine = Sine();
    const long count = ToSample(note.duration);
    std::vector<float> out(static_cast<std::size_t>(std::max<long>(0, count)));
    const double ratio = note.glideTo > 0.0 ? note.glideTo / note.frequency : 1.0;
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
        const double step = f / RATE;
        // Harmonics above Nyquist would fold back as noise; the pitch moves
        // slowly, so the cut-off is refreshed now and then.
        if (i % 64 == 0) audible = std::min(harmonics, static_cast<std::size_t>(0.45 / step));
        // sin(h x) for every h from sin x and cos x (Chebyshev recurrence):
        // two table reads a sample however many harmonics there are.
        const float sinX = sine.Unit(phase);
        const float twoCos = 2.0f * sine.Unit(phase < 0.75 ? phase + 0.25 : phase - 0.75);
        float previous = 0.0f;
        float current = sinX;
        float value = 0.0f;
        for (std::size_t h = 0; h < audible; ++h) {
            value += note.harmonics[h] * current;
            const float next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        out[static_cast<std::size_t>(i)] = value * note.amplitude * envelope.Next();
    }
    return out;
}

void AddSamples(Mix& mix, double start, const std::vector<float>& samples) {
    const long first = ToSample(start);
    for (std::size_t i = 0; i < samples.size(); ++i)
        mix.Add(first + static_cast<long>(i), samples[i]);
}

void AddNote(Mix& mix, const Note& note) {
    AddSamples(mix, note.start, RenderNote(note));
}

// Renders each distinct note once; a tune repeats most of its notes.
class NoteBank {
  public:
    void Add(Mix& mix, const Note& note) {
        const Key key{note.duration,         note.frequency,       note.glideTo,
                      note.amplitude,        note.envelope.attack, note.envelope.decayRate,
                      note.envelope.release, note.vibratoRate,     note.vibratoDepth,
                      note.harmonics};
        auto it = rendered.find(key);
        if (it == rendered.end()) it = rendered.emplace(key, RenderNote(note)).first;
        AddSamples(mix, note.start, it->second);
    }

  private:
    using Key = std::tuple<double, double, double, float, double, double, double, double, double,
                           std::vector<float>>;
    std::map<Key, std::vector<float>> rendered;
};

// A noise burst coloured by a band-pass.
void AddNoiseHit(Mix& mix, Noise& noise, double start, double duration, float amplitude,
                 double centre, double q, const Envelope& envelope) {
    BandPass filter(centre, q);
    EnvelopeRun run(envelope, duration);
    const long first = ToSample(start);
    const long count = ToSample(duration);
    for (long i = 0; i < count; ++i)
        mix.Add(first + i, filter.Process(noise.Next()) * amplitude * run.Next());
}

std::shared_ptr<const AudioClip> MakeClip(const char* name, Mix&& mix, float peak) {
    return std::make_shared<const AudioClip>(name, std::move(mix).Finish(peak));
}

}  // namespace

std::shared_ptr<const AudioClip> ClipSynth::GameMusic() {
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
    return MakeClip(GAME_MUSIC, std::move(mix), 0.85f);
}

std::shared_ptr<const AudioClip> ClipSynth::FarmSounds() {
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

    return MakeClip(FARM_SOUNDS, std::move(mix), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::GameOver() {
    Mix mix(2.45, false);
    const std::array<int, 4> notes = {62, 61, 60, 59};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Note note;
        note.start = i * 0.42;
        note.duration = last ? 1.15 : 0.38;
        note.frequency = MidiToHz(notes[i]);
        note.glideTo = note.frequency * (last ? 0.94 : 0.985);  // each one sags
        note.amplitude = 0.3f;
        note.envelope = {0.04, last ? 1.2 : 2.0, last ? 0.35 : 0.08};
        note.vibratoRate = last ? 6.0 : 0.0;
        note.vibratoDepth = last ? 0.02 : 0.0;
        // A muted saw: strong low harmonics, a dull top.
        note.harmonics = {1.0f, 0.6f, 0.42f, 0.3f, 0.2f, 0.12f, 0.07f, 0.04f};
        AddNote(mix, note);
    }
    return MakeClip(GAME_OVER, std::move(mix), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::LifeLost() {
    Mix mix(0.32, false);
    Note blip;
    blip.duration = 0.32;
    blip.frequency = 900.0;
    blip.glideTo = 220.0;
    blip.amplitude = 0.4f;
    blip.envelope = {0.003, 6.0, 0.04};
    blip.harmonics = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f};
    AddNote(mix, blip);
    return MakeClip(LIFE_LOST, std::move(mix), 0.75f);
}

std::shared_ptr<const AudioClip> ClipSynth::Bark() {
    Mix mix(0.38, false);
    Noise noise(0x6261726bu);
    for (int b = 0; b < 2; ++b) {
        // A voiced buzz with breath, shaped by two mouth formants.
        Mix source(0.14, false);
        Note buzz;
        buzz.duration = 0.14;
        buzz.frequency = b == 0 ? 520.0 : 480.0;
        buzz.glideTo = buzz.frequency * 0.65;
        buzz.amplitude = 0.5f;
        buzz.envelope = {0.001, 0.0, 0.001};
        buzz.harmonics = {1.0f, 0.7f, 0.55f, 0.45f, 0.35f, 0.28f, 0.2f, 0.15f};
        AddNote(source, buzz);
        BandPass low(900.0, 3.0), high(2100.0, 4.0);
        EnvelopeRun envelope({0.005, 18.0, 0.02}, 0.14);
        const long at = ToSample(b * 0.22);
        for (std::size_t i = 0; i < source.Size(); ++i) {
            const float x = source[i] + 0.4f * noise.Next();
            mix.Add(at + static_cast<long>(i),
                    (low.Process(x) + 0.6f * high.Process(x)) * envelope.Next());
        }
    }
    return MakeClip(BARK, std::move(mix), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::StarTwinkle() {
    Mix mix(0.9, false);
    Noise noise(0x73746172u);
    const std::array<int, 5> arpeggio = {84, 88, 91, 96, 100};
    const SineTable& sine = Sine();
    for (std::size_t n = 0; n < arpeggio.size(); ++n) {
        // A bell: a few partials, the inharmonic ones dying first.
        const double start = n * 0.07;
        const double duration = 0.9 - start;
        const double f = MidiToHz(arpeggio[n]);
        struct Partial {
            double ratio;
            float weight;
            double decay;
        };
        for (const Partial& p : {Partial{1.0, 1.0f, 6.0}, Partial{2.0, 0.3f, 9.0},
                                 Partial{2.76, 0.22f, 12.0}, Partial{5.4, 0.08f, 18.0}}) {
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
        mix[i] *= 1.0f + 0.3f * sine(18.0 * t);
    }
    for (int g = 0; g < 14; ++g) {
        const double at = noise.Range(0.1, 0.75);
        AddNoiseHit(mix, noise, at, 0.025, 0.25f, 9000.0, 3.0, {0.002, 60.0, 0.01});
    }
    return MakeClip(STAR_TWINKLE, std::move(mix), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::Bubble() {
    Mix mix(0.14, false);
    Note pop;
    pop.duration = 0.14;
    pop.frequency = 350.0;
    pop.glideTo = 1600.0;
    pop.amplitude = 0.5f;
    pop.envelope = {0.002, 24.0, 0.02};
    pop.harmonics = {1.0f, 0.1f};
    AddNote(mix, pop);
    return MakeClip(BUBBLE, std::move(mix), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::Message() {
    Mix mix(0.91, false);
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
    return MakeClip(MESSAGE, std::move(mix), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynth::Drink() {
    Mix mix(0.76, false);
    Noise noise(0x6472696eu);
    const std::array<double, 4> starts = {0.0, 0.19, 0.38, 0.6};
    for (std::size_t g = 0; g < starts.size(); ++g) {
        // A gulp: a throat note that drops, and a wet slurp of low noise.
        const double base = 200.0 + noise.Range(-25.0, 25.0);
        Note gulp;
        gulp.start = starts[g];
        gulp.duration = 0.13;
        gulp.frequency = base * 1.4;
        gulp.glideTo = base * 0.7;
        gulp.amplitude = 0.45f;
        gulp.envelope = {0.006, 14.0, 0.03};
        gulp.harmonics = {1.0f, 0.25f, 0.1f};
        AddNote(mix, gulp);
        AddNoiseHit(mix, noise, starts[g] + 0.03, 0.1, 0.5f, 500.0, 2.5, {0.01, 20.0, 0.03});
    }
    return MakeClip(DRINK, std::move(mix), 0.75f);
}

std::shared_ptr<const AudioClip> ClipSynth::Win() {
    Mix mix(1.65, false);
    const std::vector<float> brass = {1.0f, 0.7f, 0.5f, 0.38f, 0.26f, 0.18f, 0.1f, 0.06f};
    const std::array<int, 4> pickup = {67, 72, 76, 79};
    for (std::size_t n = 0; n < pickup.size(); ++n) {
        Note note;
        note.start = n * 0.14;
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
        note.amplitude = 0.17f;
        note.envelope = {0.03, 1.0, 0.3};
        note.vibratoRate = 5.0;
        note.vibratoDepth = 0.006;
        note.harmonics = brass;
        AddNote(mix, note);
    }
    return MakeClip(WIN, std::move(mix), 0.85f);
}

std::shared_ptr<const AudioClip> ClipSynth::Electric() {
    constexpr double LENGTH = 0.6;
    Mix mix(LENGTH, false);
    Noise noise(0x7a617070u);
    const SineTable& sine = Sine();
    EnvelopeRun envelope({0.002, 1.5, 0.06}, LENGTH);
    BandPass crackle(5000.0, 0.8);
    double phase = 0.0;
    float gate = 1.0f;
    long nextGate = 0;
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The arc flickers: the buzz jumps between loud and weak every few ms.
        if (static_cast<long>(i) >= nextGate) {
            gate = static_cast<float>(noise.Range(0.25, 1.0));
            nextGate += ToSample(noise.Range(0.006, 0.03));
        }
        const double f = 110.0 * (1.0 + 0.18 * sine(13.0 * t));
        phase += f / RATE;
        const float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
        const float buzz = std::tanh(2.5f * (saw + 0.3f * sine(phase * 3.0)));
        const float sparks = crackle.Process(noise.Next()) * (noise.Next() > 0.6f ? 1.5f : 0.2f);
        mix[i] = (0.5f * buzz * gate + 0.5f * sparks) * envelope.Next();
    }
    return MakeClip(ELECTRIC, std::move(mix), 0.8f);
}

std::shared_ptr<const AudioClip> ClipSynth::ButtonClick() {
    constexpr double LENGTH = 0.02;
    Mix mix(LENGTH, false);
    Noise noise(0x636c6963u);
    EnvelopeRun snap({0.0003, 900.0, 0.002}, LENGTH);
    EnvelopeRun tick({0.0003, 350.0, 0.004}, LENGTH);
    const SineTable& sine = Sine();
    for (std::size_t i = 0; i < mix.Size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        mix[i] = noise.Next() * snap.Next() + 0.8f * sine(2200.0 * t) * tick.Next();
    }
    return MakeClip(BUTTON_CLICK, std::move(mix), 0.6f);
}

std::vector<std::shared_ptr<const AudioClip>> ClipSynth::All() {
    return {GameMusic(), FarmSounds(), GameOver(), LifeLost(), Bark(),     StarTwinkle(),
            Bubble(),    Message(),    Drink(),    Win(),      Electric(), ButtonClick()};
}

}  // namespace engine
