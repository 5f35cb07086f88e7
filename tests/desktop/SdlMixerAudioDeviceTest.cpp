/*
 * Plays generated tones through the SDL_mixer device and checks how many voices it counts as
 * playing. Tone makes a clip and Request wraps it with a fresh voice id; a test passes the request
 * to the fixture's device and names the voice by that id from then on. Every test opens its own
 * device and is skipped when that fails.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/backend/desktop/SdlMixerAudioDevice.h"
#include "tests/desktop/XServer.h"

namespace {

std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, float seconds) {
    // One second is 44100 samples. Cutting the product down to a whole number loses less than one
    // sample.
    std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<engine::AudioClip>(name, std::move(samples));
}

// Tests that expect a voice to keep playing ask for a loop, so their counts do not depend on how
// fast the machine is.
engine::VoiceRequest Request(std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    engine::VoiceRequest request;
    request.voice = engine::AudioDevice::NextVoiceId();
    request.clip = std::move(clip);
    request.loop = loop;
    return request;
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The result is ignored because a missing display does not matter for sound, but the call
        // must come before the device is opened.
        desktop_test::EnsureDisplay();  // sets the dummy sound driver
        try {
            device = std::make_unique<engine::SdlMixerAudioDevice>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << error.what();
        }
    }
    std::unique_ptr<engine::SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerAudioDeviceTest, PlaysPausesAndStopsVoices) {
    const auto music = Request(Tone("music", 1.0f), true);
    device->Play(music);
    EXPECT_EQ(device->CountPlayingVoices(), 1);
    device->Pause(music.voice);
    device->SetVolume(music.voice, 0.5f);
    device->Resume(music.voice);
    EXPECT_EQ(device->CountPlayingVoices(), 1);
    device->Stop(music.voice);
    EXPECT_EQ(device->CountPlayingVoices(), 0);
    // Requests for voices that are gone, or never were, are ignored.
    device->Stop(music.voice);
    device->Pause(12345);
    device->Resume(12345);
}

TEST_F(SdlMixerAudioDeviceTest, AFinishedVoiceNeverTouchesTheOneOnItsChannel) {
    const auto blip = Request(Tone("blip", 0.02f), false);
    device->Play(blip);
    // Waits up to one second for a clip of 20 milliseconds.
    for (int i = 0; i < 100 && device->CountPlayingVoices() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(device->CountPlayingVoices(), 0) << "the short clip should have ended";

    const auto next = Request(Tone("next", 1.0f), true);
    device->Play(next);  // may reuse the finished voice's channel
    // The old id must not lead to the channel's new owner, or this would silence the looping
    // voice.
    device->Stop(blip.voice);
    device->Pause(blip.voice);
    EXPECT_EQ(device->CountPlayingVoices(), 1);
}

TEST_F(SdlMixerAudioDeviceTest, OffsetsPastTheEndAndEmptyRequestsPlayNothing) {
    auto late = Request(Tone("late", 0.1f), false);
    late.offsetSeconds = 5.0;
    device->Play(late);
    // This request has an id but no clip.
    engine::VoiceRequest empty;
    empty.voice = engine::AudioDevice::NextVoiceId();
    device->Play(empty);
    EXPECT_EQ(device->CountPlayingVoices(), 0);
}

TEST_F(SdlMixerAudioDeviceTest, MoreVoicesThanChannelsDropTheExtraOnes) {
    const auto clip = Tone("many", 1.0f);
    for (int i = 0; i < engine::SdlMixerAudioDevice::CHANNELS + 5; ++i)
        device->Play(Request(clip, true));
    EXPECT_EQ(device->CountPlayingVoices(), engine::SdlMixerAudioDevice::CHANNELS);
}

}  // namespace
