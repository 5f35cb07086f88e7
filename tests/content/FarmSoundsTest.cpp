/*
 * Checks the synthesised farm sounds as raw samples, without playing them. Small measuring helpers
 * (loudness, zero crossings, envelope, loop join) turn a clip into numbers, and the tests hold
 * those to limits or compare clips with each other. Later tests pin the exact samples by
 * fingerprint and show that clips read back from the cache folder match those made afresh. The
 * clips come from the shared SoundLibrary, which has to be filled by RegisterFarmSounds first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "content/sounds/FarmSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Random.h"
#include "game/ui/ClipNames.h"

namespace {

using engine::AudioClip;
using engine::SoundLibrary;

const std::vector<std::string> SOUND_MANAGER_CLIPS = {
    "gameMusic", "farmSounds", "gameOverSound", "lifeLostSound", "bark",    "startTwinkle",
    "bubble",    "message",    "drink",         "win",           "electric"};

// Loops are held to a different rule from effects: their end must meet their start, while an
// effect must begin and end near zero.
bool IsLoop(const AudioClip& clip) {
    return clip.GetName() == ClipNames::GAME_MUSIC || clip.GetName() == ClipNames::FARM_SOUNDS;
}

// Sums in double, since a clip may have half a million samples and a float sum would lose the
// small ones. An empty span gives 0 instead of dividing by zero.
double Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// A rough measure of pitch and noisiness: the share of neighbouring samples that change sign. Zero
// counts as positive, and fewer than two samples give 0.
double ZeroCrossingRate(std::span<const float> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return samples.size() < 2 ? 0.0 : static_cast<double>(crossings) / samples.size();
}

// Loudness over 16 equal slices, scaled to unit length.
std::vector<double> RmsEnvelope(std::span<const float> samples) {
    constexpr std::size_t SLICES = 16;
    std::vector<double> envelope(SLICES);
    // Whole slices only, so a remainder is left out: 882 samples give slices of 55 and the last 2
    // are not used. The minimum of 1 covers clips with fewer than 16 samples.
    const std::size_t slice = std::max<std::size_t>(1, samples.size() / SLICES);
    double norm = 0.0;
    for (std::size_t k = 0; k < SLICES; ++k) {
        // Keeps the slice inside the clip. For a very short clip the later slices start at its end
        // with a count of 0, and Rms then returns 0 for them.
        const std::size_t begin = std::min(samples.size(), k * slice);
        const std::size_t count = std::min(slice, samples.size() - begin);
        envelope[k] = Rms(samples.subspan(begin, count));
        norm += envelope[k] * envelope[k];
    }
    // With unit length, the dot product of two envelopes is 1 for the same shape however loud the
    // clips are. The floor of 1e-12 keeps a silent clip from dividing by zero.
    for (double& e : envelope) e /= std::max(std::sqrt(norm), 1e-12);
    return envelope;
}

// The step from the last sample to the first is no larger than the steps the
// clip takes anyway (its 99th percentile), so a loop does not click.
bool JoinsSeamlessly(std::span<const float> samples) {
    std::vector<float> steps;
    steps.reserve(samples.size());
    for (std::size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    // For 882 samples there are 881 steps and the index is 872. nth_element puts only that step in
    // its sorted place, which is enough and cheaper than a full sort. The clip needs at least two
    // samples, or there is no step to read.
    auto p99 = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    return std::abs(samples.front() - samples.back()) <= *p99;
}

class FarmSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override { content::RegisterFarmSounds(); }
    static std::vector<std::shared_ptr<const AudioClip>> All() {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (const std::string& name : SoundLibrary::Names())
            clips.push_back(SoundLibrary::Get(name));
        return clips;
    }
};

TEST_F(FarmSoundsTest, LibraryHoldsEveryClipTheSoundManagerPlays) {
    for (const std::string& name : SOUND_MANAGER_CLIPS) {
        SCOPED_TRACE(name);
        auto clip = SoundLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetName(), name);
        EXPECT_EQ(clip->GetFrequency(), 44100);
        EXPECT_FLOAT_EQ(clip->GetLength(), clip->GetSampleCount() / 44100.0f);
    }
    EXPECT_NE(SoundLibrary::Get(ClipNames::BUTTON_CLICK), nullptr);
    EXPECT_EQ(SoundLibrary::Get("noSuchClip"), nullptr);
}

TEST_F(FarmSoundsTest, EveryClipIsAudibleUnclippedAndStartsFromSilence) {
    const auto clips = All();
    // The eleven clips of the sound manager plus the button click. A clip added to the library
    // must be counted here too.
    ASSERT_EQ(clips.size(), 12u);
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->GetName());
        const auto samples = clip->GetSamples();
        ASSERT_GT(samples.size(), 100u);
        EXPECT_GT(Rms(samples), 0.03);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                                [](float s) { return std::isfinite(s) && std::abs(s) <= 1.0f; }));
        // An effect that begins or ends away from zero clicks when it starts
        // or when its clone is destroyed.
        if (!IsLoop(*clip)) {
            // The start is held to a tighter limit than the end, 0.001 against 0.01, so a fading
            // tail may stop slightly above zero.
            EXPECT_LT(std::abs(samples.front()), 1e-3f);
            EXPECT_LT(std::abs(samples.back()), 0.01f);
        }
    }
}

TEST_F(FarmSoundsTest, LoopsJoinTheirEndToTheirStart) {
    for (const char* name : {ClipNames::GAME_MUSIC, ClipNames::FARM_SOUNDS}) {
        SCOPED_TRACE(name);
        auto clip = SoundLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(JoinsSeamlessly(clip->GetSamples()));
        EXPECT_GE(clip->GetLength(), 4.0f);  // a loop of a few bars, not a blip
    }
    // The check itself: a tone cut mid-cycle does click.
    std::vector<float> cut(44100 / 4 + 50);
    for (std::size_t i = 0; i < cut.size(); ++i)
        cut[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / 44100));
    EXPECT_FALSE(JoinsSeamlessly(cut));
}

TEST_F(FarmSoundsTest, ClipsCanBeToldApart) {
    const auto clips = All();
    for (std::size_t a = 0; a < clips.size(); ++a) {
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            const auto sa = clips[a]->GetSamples();
            const auto sb = clips[b]->GetSamples();
            // The larger size over the smaller, so the ratio is at least 1 whichever clip comes
            // first. The zero-crossing ratio below works the same way, with a floor against
            // dividing by zero.
            const double lengthRatio = static_cast<double>(std::max(sa.size(), sb.size())) /
                                       std::min(sa.size(), sb.size());
            const double za = ZeroCrossingRate(sa);
            const double zb = ZeroCrossingRate(sb);
            const double zcrRatio = std::max(za, zb) / std::max(std::min(za, zb), 1e-9);
            const auto ea = RmsEnvelope(sa);
            const auto eb = RmsEnvelope(sb);
            double similarity = 0.0;
            for (std::size_t k = 0; k < ea.size(); ++k) similarity += ea[k] * eb[k];
            // One clear difference is enough. startTwinkle and message, with 39690 and 40131
            // samples, have a length ratio of only 1.01, so they must differ in crossings or
            // envelope.
            const bool distinct = lengthRatio > 1.05 || zcrRatio > 1.2 || similarity < 0.9;
            EXPECT_TRUE(distinct) << clips[a]->GetName() << " vs " << clips[b]->GetName();
        }
    }
}

TEST_F(FarmSoundsTest, SynthesisIsRepeatableAndLeavesTheSharedRandomAlone) {
    // Learns the first value that seed 1234 gives, then seeds again and synthesises. If synthesis
    // drew from the shared generator, the next value would no longer be that first one.
    engine::Random::InitState(1234);
    const float expected = engine::Random::Value();
    engine::Random::InitState(1234);
    const auto first = content::sounds::FarmSounds();
    const auto electric = content::sounds::Electric();
    EXPECT_EQ(engine::Random::Value(), expected);

    // Made a second time without seeding again, so equal samples show that the noise does not
    // depend on the shared generator's state.
    const auto second = content::sounds::FarmSounds();
    ASSERT_EQ(first->GetSampleCount(), second->GetSampleCount());
    EXPECT_TRUE(std::equal(first->GetSamples().begin(), first->GetSamples().end(),
                           second->GetSamples().begin()));
    const auto electricAgain = content::sounds::Electric();
    EXPECT_TRUE(std::equal(electric->GetSamples().begin(), electric->GetSamples().end(),
                           electricAgain->GetSamples().begin()));
}

// FNV-1a over the bytes of the samples and the rate.
std::uint64_t Fingerprint(const AudioClip& clip) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Carries the hash on from call to call, so the order matters: the rate goes in first, then
    // the samples. A clip with the same samples at another rate gets another fingerprint.
    const auto add = [&hash](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    };
    const int rate = clip.GetFrequency();
    add(&rate, sizeof rate);
    add(clip.GetSamples().data(), clip.GetSamples().size_bytes());
    return hash;
}

// Players keep the costly clips in their data folder under SOUNDS_VERSION, so
// a clip that sounds different must come with a new version.
TEST_F(FarmSoundsTest, EveryClipStillSoundsAsTheCachedVersionMadeIt) {
    // The lengths are in samples at 44100 a second: gameMusic is 8 s, farmSounds 12 s and
    // buttonClick 0.02 s.
    const struct {
        const char* name;
        std::size_t samples;
        std::uint64_t fingerprint;
    } clips[] = {
        {"gameMusic", 352800, 0x1f55fc0d99ae592full},
        {"farmSounds", 529200, 0x76f75531410bda60ull},
        {"gameOverSound", 108045, 0x968473858dbfe0f8ull},
        {"lifeLostSound", 14112, 0xa75a8697d681a30aull},
        {"bark", 16758, 0x335774aaf137e04full},
        {"startTwinkle", 39690, 0xde6df303f59a6cf6ull},
        {"bubble", 6174, 0xc1f93e732e0ebda8ull},
        {"message", 40131, 0x11d32a0ed0a9aaa0ull},
        {"drink", 33516, 0xe420799dd47339a4ull},
        {"win", 72765, 0x6c8c5f8178b32d37ull},
        {"electric", 26460, 0x30c7d3e3547efed1ull},
        {"buttonClick", 882, 0x8e09fd71a776e51eull},
    };
    // Catches a clip that was added to the library but not to this table, which the loop below
    // would not notice.
    ASSERT_EQ(std::size(clips), SoundLibrary::Names().size());
    EXPECT_STREQ(content::SOUNDS_VERSION, "farm-sounds-1");
    for (const auto& expected : clips) {
        const auto clip = SoundLibrary::Get(expected.name);
        ASSERT_NE(clip, nullptr) << expected.name;
        EXPECT_EQ(clip->GetSampleCount(), expected.samples) << expected.name;
        // The match is exact to the bit, so even a change in the rounding of one sample fails
        // here.
        EXPECT_EQ(Fingerprint(*clip), expected.fingerprint)
            << expected.name << " sounds different: change SOUNDS_VERSION, then its fingerprint";
    }
}

TEST_F(FarmSoundsTest, ClipsReadBackFromTheCacheAreTheOnesMade) {
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a string that
    // can be changed.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "purlocat-farm-clips-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    // The reset comes first so that the clips are not simply served from memory, and the folder is
    // set before the sounds are registered and fetched. The first call fills the folder, and the
    // second finds its files there.
    const auto fillLibrary = [&folder] {
        SoundLibrary::ResetForTests();
        SoundLibrary::UseCacheFolder(folder);
        content::RegisterFarmSounds();
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (const std::string& name : SoundLibrary::Names())
            clips.push_back(SoundLibrary::Get(name));
        return clips;
    };
    const auto made = fillLibrary();
    // The six that take over a millisecond to make.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 6);
    const auto readBack = fillLibrary();
    ASSERT_EQ(made.size(), readBack.size());
    // Compares by position, which relies on Names giving the same order after both fills; the name
    // check would show it if it did not.
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_NE(readBack[i], nullptr);
        EXPECT_EQ(readBack[i]->GetName(), made[i]->GetName());
        EXPECT_EQ(readBack[i]->GetFrequency(), made[i]->GetFrequency());
        EXPECT_EQ(Fingerprint(*readBack[i]), Fingerprint(*made[i])) << made[i]->GetName();
    }
    SoundLibrary::ResetForTests();
    std::filesystem::remove_all(folder);
}

}  // namespace
