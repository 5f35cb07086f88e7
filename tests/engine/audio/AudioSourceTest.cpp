/*
 * Drives AudioSource through a HeadlessAudioDevice, which records Play and Stop events and lists
 * the current voices instead of making sound. The fixture installs a new device for each test, so
 * what a source asks for can be read back from the device while RunSeconds and RunFrames move the
 * engine on. Checks come in pairs: what the source reports about itself, and what the device saw.
 * The last test uses a device directly, without the engine or a source, to check its own
 * bookkeeping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioSource;
using engine::HeadlessAudioDevice;
using EventKind = HeadlessAudioDevice::EventKind;

// Builds a clip of constant samples, 44100 of them per second, so 0.5 s gives 22050. It relies on
// the clip's default rate being 44100 too; otherwise the lengths that the tests wait for would not
// match the seconds passed here.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<const engine::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f));
}

class AudioSourceTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<HeadlessAudioDevice>();
        engine::AudioDevice::Install(device);
    }
    // The engine fixture is torn down while the device is still installed, the reverse of the
    // order in SetUp. Installing null afterwards keeps this test's device from staying behind for
    // the next one.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioDevice::Install(nullptr);
    }

    // The object is active when the component is added, and nothing sounds until a test calls Play
    // or PlayOneShot. The clip may be null, which gives a source that can carry one-shots alone.
    // The engine owns the object, so the returned pointer must not be deleted.
    AudioSource* MakeSource(std::shared_ptr<const engine::AudioClip> clip, bool loop = false) {
        auto* object = engine::CreateGameObject("speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }

    // Each comparison adds 0 or 1, so the sum is the number of recorded events of that kind for
    // all sources on the device.
    int Count(EventKind kind) const {
        int n = 0;
        for (const auto& e : device->GetEvents()) n += e.kind == kind;
        return n;
    }

    std::shared_ptr<HeadlessAudioDevice> device;
};

// One and a half frames at 60 frames per second, 0.025 s. Play positions move in whole frames, so
// a check after RunSeconds can be off by about a frame.
constexpr float FRAME_TOLERANCE = 1.5f / 60.0f;

TEST_F(AudioSourceTest, PlaysOnRealTimeAndStopsAtTheEndOfTheClip) {
    AudioSource* source = MakeSource(Clip("moo", 1.0f));
    RunSeconds(0.5);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // This has to be an ASSERT: calling front() on an empty list would be undefined.
    ASSERT_EQ(device->GetEvents().size(), 1u);
    const auto& play = device->GetEvents().front();
    EXPECT_EQ(play.kind, EventKind::Play);
    EXPECT_EQ(play.clipName, "moo");
    EXPECT_EQ(play.sourceId, source->GetInstanceID());
    EXPECT_FALSE(play.loop);
    // The event is stamped with the device's real time, so the half second that ran before Play
    // shows up here as 0.5.
    EXPECT_NEAR(play.realTime, 0.5, 1e-6);

    // A paused game (time scale 0) still hears its sounds.
    engine::Time::timeScale = 0.0f;
    RunSeconds(0.6);
    EXPECT_NEAR(source->GetTime(), 0.6f, FRAME_TOLERANCE);
    EXPECT_TRUE(device->IsPlaying("moo"));

    // 0.6 + 0.45 = 1.05 s, just past the 1.0 s clip. The voice began at 0.5 s, so its Stop event
    // is expected near 1.5 s.
    RunSeconds(0.45);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_TRUE(device->GetVoices().empty());
    ASSERT_EQ(device->GetEvents().back().kind, EventKind::Stop);
    EXPECT_NEAR(device->GetEvents().back().realTime, 1.5, FRAME_TOLERANCE);
}

TEST_F(AudioSourceTest, ALoopKeepsOneVoiceAndWrapsItsTime) {
    AudioSource* source = MakeSource(Clip("gameMusic", 1.0f), true);
    source->Play();
    RunSeconds(2.5);
    EXPECT_TRUE(source->IsPlaying());
    // 2.5 s into a 1 s loop is two full rounds and a half, so the position reads 0.5. Wrapping
    // must not stop and restart the voice, hence one Play event and no Stop.
    EXPECT_NEAR(source->GetTime(), 0.5f, FRAME_TOLERANCE);
    EXPECT_EQ(Count(EventKind::Play), 1);
    EXPECT_EQ(Count(EventKind::Stop), 0);
    EXPECT_TRUE(device->GetEvents().front().loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource* source = MakeSource(Clip("farmSounds", 2.0f), true);
    source->UnPause();  // nothing to continue
    source->Pause();    // nothing to hold
    EXPECT_TRUE(device->GetEvents().empty());

    source->Play();
    RunSeconds(0.3);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A whole second passes while paused, far more than the tolerance, so a position that kept
    // running would be caught.
    RunSeconds(1.0);
    EXPECT_NEAR(source->GetTime(), 0.3f, FRAME_TOLERANCE);
    // A paused voice still belongs to the device and is listed by GetVoices, while the device's
    // IsPlaying answers false for it.
    ASSERT_EQ(device->GetVoices().size(), 1u);
    EXPECT_TRUE(device->GetVoices().front().paused);
    EXPECT_FALSE(device->IsPlaying("farmSounds"));

    source->UnPause();
    RunSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    // 0.3 s before the pause and 0.2 s after it; the second spent paused is not counted.
    EXPECT_NEAR(source->GetTime(), 0.5f, FRAME_TOLERANCE);
    EXPECT_EQ(Count(EventKind::Play), 1);  // the same voice carried on

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    EXPECT_TRUE(device->GetVoices().empty());
}

TEST_F(AudioSourceTest, PlayStartsOverAndANewClipStopsTheOldOne) {
    AudioSource* source = MakeSource(Clip("gameMusic", 3.0f), true);
    source->Play();
    RunSeconds(0.4);
    source->Play();
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    // CountPlays counts starts, so the restart makes it 2, while GetVoices lists what is there
    // now: the first voice was replaced, not joined by another.
    EXPECT_EQ(device->CountPlays("gameMusic"), 2);
    EXPECT_EQ(device->GetVoices().size(), 1u);

    // Playing while paused starts over, unpaused.
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(device->IsPlaying("gameMusic"));

    // Setting a clip stops the voice of the old one but does not start the new one; that takes
    // another Play.
    source->SetClip(Clip("farmSounds", 3.0f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());
    source->Play();
    EXPECT_TRUE(device->IsPlaying("farmSounds"));
    EXPECT_FALSE(device->IsPlaying("gameMusic"));
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheVoices) {
    AudioSource* source = MakeSource(Clip("gameMusic", 3.0f), true);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Clip("bubble", 1.0f), 0.5f);
    // This is a copy of the voice list, so it does not follow later volume changes and is fetched
    // again after SetVolume below.
    auto voices = device->GetVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    // A one-shot's volume is its own scale times the source's volume: 0.5 * 0.5 = 0.25. Once the
    // source is at 1.0 the same shot reads 0.5, so a change of volume also reaches shots already
    // sounding.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);

    // 3.0 is clamped to 1.0 and, further down, -1.0 to 0.0.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    voices = device->GetVoices();
    EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource* music = MakeSource(Clip("gameMusic", 5.0f), true);
    music->Play();
    music->PlayOneShot(Clip("bubble", 0.1f), 0.25f);
    music->PlayOneShot(Clip("bark", 0.3f));
    // One-shots get voices of their own and leave the source's clip alone, so the music and both
    // shots make three voices.
    EXPECT_EQ(music->GetClip()->GetName(), "gameMusic");
    EXPECT_EQ(device->GetVoices().size(), 3u);
    EXPECT_TRUE(device->GetVoices()[1].oneShot);

    // 0.15 s lies between the two shot lengths, 0.1 and 0.3 s. The next 0.2 s brings the total to
    // 0.35 s, past both, while the loop goes on.
    RunSeconds(0.15);
    EXPECT_FALSE(device->IsPlaying("bubble"));
    EXPECT_TRUE(device->IsPlaying("bark"));
    RunSeconds(0.2);
    EXPECT_FALSE(device->IsPlaying("bark"));
    EXPECT_TRUE(device->IsPlaying("gameMusic"));

    // A source that only carries a one-shot plays until the shot ends.
    AudioSource* effect = MakeSource(nullptr);
    effect->PlayOneShot(Clip("drink", 0.2f));
    EXPECT_TRUE(effect->IsPlaying());
    // GetTime reports the place in the source's own clip, so it stays at 0 although IsPlaying is
    // true for the one-shot.
    EXPECT_FLOAT_EQ(effect->GetTime(), 0.0f);
    RunSeconds(0.25);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayIsAWarningNotASound) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be taken off again before this
    // test returns. Messages of other levels are dropped.
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& message) {
        if (level == engine::Log::Level::Warning) warnings.push_back(message);
    });
    AudioSource* source = MakeSource(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    source->SetClip(std::make_shared<const engine::AudioClip>("empty", std::vector<float>{}));
    source->Play();
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetEvents().empty());
    // One warning each for Play without a clip, PlayOneShot with null, and Play with a clip that
    // has no samples.
    EXPECT_EQ(warnings.size(), 3u);
}

// Covers three ways to silence a source: deactivating its object, which also ends its one-shots,
// destroying the object, and disabling the component alone.
TEST_F(AudioSourceTest, SwitchingOffOrDestroyingTheObjectSilencesIt) {
    AudioSource* source = MakeSource(Clip("win", 2.0f));
    source->Play();
    source->PlayOneShot(Clip("bubble", 2.0f));
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device->GetVoices().empty());

    AudioSource* other = MakeSource(Clip("electric", 2.0f));
    other->Play();
    engine::Destroy(&other->GetGameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the voices are checked.
    RunFrames(1);
    EXPECT_TRUE(device->GetVoices().empty());

    AudioSource* component = MakeSource(Clip("message", 2.0f));
    component->Play();
    component->SetEnabled(false);
    EXPECT_TRUE(device->GetVoices().empty());
}

TEST_F(AudioSourceTest, ATemplateCopyTakesTheSettingsAndPlaysOnAwake) {
    auto* original = engine::CreateGameObject("effectTemplate");
    // Deactivated before the component is added, so the template itself does not wake and play
    // while its settings are being filled in.
    original->SetActive(false);
    auto* settings = original->AddComponent<AudioSource>();
    settings->SetClip(Clip("startTwinkle", 1.0f));
    settings->SetVolume(0.4f);
    settings->SetPlayOnAwake(true);

    engine::GameObject* copy = engine::Instantiate(*original);
    EXPECT_TRUE(device->GetEvents().empty());  // the copy is inactive like its template
    copy->SetActive(true);
    auto* played = copy->GetComponent<AudioSource>();
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->IsPlaying());
    ASSERT_EQ(device->GetVoices().size(), 1u);
    EXPECT_EQ(device->GetVoices()[0].clipName, "startTwinkle");
    EXPECT_FLOAT_EQ(device->GetVoices()[0].volume, 0.4f);

    // A copy of a playing source does not share its voice.
    engine::GameObject* second = engine::Instantiate(*copy);
    // The copied object was active, so this copy woke and played within Instantiate. Stopping it
    // must leave the first copy's voice sounding.
    auto* secondSource = second->GetComponent<AudioSource>();
    EXPECT_EQ(device->CountPlays("startTwinkle"), 2);  // its own play on awake
    secondSource->Stop();
    EXPECT_TRUE(played->IsPlaying());
    EXPECT_TRUE(device->IsPlaying("startTwinkle"));
}

TEST_F(AudioSourceTest, SetTimeMovesThePlayingVoice) {
    // Not looping, so that a seek past the end finishes the clip instead of wrapping.
    AudioSource* source = MakeSource(Clip("gameOverSound", 2.0f));
    source->SetTime(1.0f);  // not playing: nothing to move
    EXPECT_FLOAT_EQ(source->GetTime(), 0.0f);
    source->Play();
    source->SetTime(1.5f);
    EXPECT_FLOAT_EQ(source->GetTime(), 1.5f);
    // Moving a playing voice is recorded by the device as an event carrying the new offset, and
    // that is the latest one here.
    EXPECT_NEAR(device->GetEvents().back().offsetSeconds, 1.5, 1e-6);
    source->SetTime(10.0f);
    // A seek past the end is held below the clip's 2 s length; the voice then runs out in the next
    // frame.
    EXPECT_LT(source->GetTime(), 2.0f);
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(HeadlessAudioDeviceTest, KeepsItsHistoryBoundedAndItsCountsWhole) {
    HeadlessAudioDevice device;
    auto clip = Clip("bubble", 0.01f);
    const int plays = static_cast<int>(HeadlessAudioDevice::MAX_EVENTS);
    // Each round records a Play and a Stop, so twice MAX_EVENTS events go in and the history has
    // to drop half of them. CountPlays must still give the full number, so it can't be derived
    // from the kept events.
    for (int i = 1; i <= plays; ++i) {
        engine::VoiceRequest request;
        request.voice = static_cast<engine::VoiceId>(i);
        request.clip = clip;
        device.Play(request);
        device.Stop(request.voice);
    }
    EXPECT_EQ(device.GetEvents().size(), HeadlessAudioDevice::MAX_EVENTS);
    EXPECT_EQ(device.CountPlays("bubble"), plays);
    EXPECT_TRUE(device.GetVoices().empty());

    // Clear forgets the past, not what is still sounding.
    engine::VoiceRequest music;
    music.voice = 1'000'000;
    music.clip = Clip("gameMusic", 0.01f);
    device.Play(music);
    device.Clear();
    EXPECT_TRUE(device.GetEvents().empty());
    EXPECT_EQ(device.CountPlays("gameMusic"), 0);
    EXPECT_TRUE(device.IsPlaying("gameMusic"));
    device.Stop(music.voice);
    EXPECT_EQ(device.GetEvents().back().kind, HeadlessAudioDevice::EventKind::Stop);
    // Requests for unknown voices are ignored.
    device.Pause(42);
    device.Resume(42);
    device.Stop(42);
    // The one event is the Stop of the music, recorded after Clear; the three calls for voice 42
    // added nothing.
    EXPECT_EQ(device.GetEvents().size(), 1u);
}

}  // namespace
