/*
 * Tests the way from a registered maker to a shared clip, and the pieces that makers are built
 * from: envelopes, mixes, noise, notes and AudioClip itself. SoundLibrary runs a maker on the
 * first Get and keeps the result; with RegisterCached and a cache folder, the clip can come from
 * disk instead. Counters inside the makers show when they ran. The library's state is static, so
 * its tests reset it before and after each run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Mix.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Note.h"
#include "engine/audio/synth/Synth.h"

namespace {

using engine::AudioClip;
using engine::SoundLibrary;
namespace synth = engine::synth;

// Resetting on both sides keeps these tests independent of what ran before and leaves no
// registrations behind. Makers that capture locals by reference, as below, must not outlive their
// test.
class SoundLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { SoundLibrary::ResetForTests(); }
    void TearDown() override { SoundLibrary::ResetForTests(); }
};

TEST_F(SoundLibraryTest, MakesAClipOnTheFirstAskAndSharesIt) {
    int made = 0;
    EXPECT_TRUE(SoundLibrary::Register("tick", [&made] {
        ++made;
        return std::make_shared<const AudioClip>("tick", std::vector<float>{0.0f, 0.5f, 0.0f});
    }));
    // Registering must not run the maker; the count moves at the first Get and stays at 1 for the
    // second.
    EXPECT_EQ(made, 0);
    const auto first = SoundLibrary::Get("tick");
    const auto second = SoundLibrary::Get("tick");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    // A second registration of the name is ignored: the clip handed out stays.
    EXPECT_FALSE(SoundLibrary::Register("tick", [] { return nullptr; }));
    EXPECT_EQ(SoundLibrary::Get("tick"), first);
    EXPECT_EQ(SoundLibrary::Names(), std::vector<std::string>{"tick"});
}

TEST_F(SoundLibraryTest, UnknownNamesAndEmptyMakersGiveNoClip) {
    EXPECT_EQ(SoundLibrary::Get("noSuchClip"), nullptr);
    // A null maker is refused at registration. A maker that returns null is accepted, and Get then
    // gives null.
    EXPECT_FALSE(SoundLibrary::Register("none", nullptr));
    EXPECT_FALSE(SoundLibrary::Contains("none"));
    EXPECT_TRUE(SoundLibrary::Register("silent", [] { return nullptr; }));
    EXPECT_EQ(SoundLibrary::Get("silent"), nullptr);
}

TEST(SynthTest, AnEnvelopeRisesAndEndsExactlyAtZero) {
    synth::EnvelopeRun run({0.01, 5.0, 0.02}, 0.1);
    std::vector<float> levels;
    // Runs ten samples past the note's end, to show that the level stays at zero and does not go
    // negative or start over.
    for (long i = 0; i < synth::ToSample(0.1) + 10; ++i) levels.push_back(run.Next());
    EXPECT_EQ(levels.front(), 0.0f);
    EXPECT_LE(*std::max_element(levels.begin(), levels.end()), 1.0f);
    // The rise lasts 0.01 s, so the level is near its top at that sample.
    EXPECT_GT(levels[synth::ToSample(0.01)], 0.9f);
    EXPECT_EQ(levels[synth::ToSample(0.1)], 0.0f);  // the note's end and after
    EXPECT_EQ(levels.back(), 0.0f);
}

TEST(SynthTest, ALoopingMixWrapsItsTailOntoItsStart) {
    synth::Mix loop(0.01, true), once(0.01, false);
    const long size = static_cast<long>(loop.Size());
    // An index three past the end lands on sample 3 in the looping mix and is dropped in the other
    // one.
    for (synth::Mix* mix : {&loop, &once}) mix->Add(size + 3, 0.5f);
    EXPECT_FLOAT_EQ(loop[3], 0.5f);
    EXPECT_FLOAT_EQ(once[3], 0.0f);
    // The mix is moved from here, so loop must not be read afterwards. Its loudest sample is 0.5,
    // so asking for a peak of 0.8 scales everything by 1.6.
    const auto clip = synth::MakeClip("loop", std::move(loop), 0.8f);
    EXPECT_FLOAT_EQ(clip->GetSamples()[3], 0.8f);  // scaled to the peak asked for
    EXPECT_EQ(clip->GetFrequency(), synth::RATE);
}

TEST(SynthTest, NotesAndNoiseAreRepeatable) {
    // Equal seeds must give equal sequences. Each Next moves its generator on, so a and b are
    // compared step by step.
    synth::Noise a(7), b(7), c(8);
    for (int i = 0; i < 100; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_GE(x, -1.0f);
        EXPECT_LE(x, 1.0f);
    }
    EXPECT_NE(a.Next(), c.Next());
    synth::Note note;
    // MIDI note 69 is the A above middle C, tuned to 440 Hz.
    note.frequency = synth::MidiToHz(69);
    EXPECT_DOUBLE_EQ(note.frequency, 440.0);
    EXPECT_EQ(synth::RenderNote(note), synth::RenderNote(note));
    // The note's duration is left at its default, which this expects to be 0.2 s.
    EXPECT_EQ(synth::RenderNote(note).size(), static_cast<std::size_t>(synth::ToSample(0.2)));
}

TEST(AudioClipTest, KeepsSamplesInRangeAndRejectsABadRate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AudioClip clip("x", {0.5f, 1.5f, -2.0f, nan, -inf, -1.0f}, 8000);
    // 1.5 and -2.0 are clamped to the ends of the range. NaN and -infinity become 0, so -infinity
    // is treated as not a number to play and not as a very low sample.
    const std::vector<float> expected = {0.5f, 1.0f, -1.0f, 0.0f, 0.0f, -1.0f};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clip.GetSamples().begin()));
    EXPECT_FLOAT_EQ(clip.GetLength(), 6.0f / 8000.0f);

    const auto pcm = clip.GetPcm16();
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384. -1 gives -32767,
    // which keeps the range symmetric and leaves -32768 unused.
    const std::vector<std::int16_t> expectedPcm = {16384, 32767, -32767, 0, 0, -32767};
    ASSERT_EQ(pcm.size(), expectedPcm.size());
    EXPECT_TRUE(std::equal(expectedPcm.begin(), expectedPcm.end(), pcm.begin()));

    EXPECT_THROW(AudioClip("bad", {0.0f}, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip("bad", {0.0f}, -44100), std::invalid_argument);
    EXPECT_FLOAT_EQ(AudioClip("empty", {}).GetLength(), 0.0f);
}

TEST_F(SoundLibraryTest, ACachedClipIsMadeOnceAcrossRunsAndAgainWhenItsFileIsDamaged) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "purlocat-library-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    int made = 0;
    // Each run of the game registers anew and asks for the clip once.
    const auto run = [&](bool withFolder, const std::string& version) {
        SoundLibrary::ResetForTests();
        if (withFolder) SoundLibrary::UseCacheFolder(folder);
        SoundLibrary::RegisterCached(
            "chime",
            [&made] {
                ++made;
                return std::make_shared<const AudioClip>("chime",
                                                         std::vector<float>{0.0f, 0.25f, -0.5f});
            },
            version);
        return SoundLibrary::Get("chime");
    };
    const std::vector<float> expected = {0.0f, 0.25f, -0.5f};
    const auto same = [&](const std::shared_ptr<const AudioClip>& clip) {
        // A null clip counts as different, and the form of std::equal with both ends also compares
        // the lengths.
        return clip && std::equal(clip->GetSamples().begin(), clip->GetSamples().end(),
                                  expected.begin(), expected.end());
    };

    EXPECT_TRUE(same(run(false, "v1")));
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // no folder named, nothing kept
    EXPECT_TRUE(same(run(true, "v1")));
    EXPECT_TRUE(same(run(true, "v1")));
    // The run without a folder and the first run with one each had to make the clip; the third
    // loaded it from the file.
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(same(run(true, "v2")));  // a new maker makes it anew
    EXPECT_EQ(made, 3);

    const auto file = engine::ClipCache(folder).FileFor("chime");
    // Cutting off the last byte makes the file unusable, so the next run makes the clip a fourth
    // time and stores it again. The run after that loads it, and the count stays at 4.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    EXPECT_TRUE(same(run(true, "v2")));
    EXPECT_TRUE(same(run(true, "v2")));  // and kept again
    EXPECT_EQ(made, 4);
    std::filesystem::remove_all(folder);
}

}  // namespace
