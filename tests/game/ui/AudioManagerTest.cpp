/*
 * Runs AudioManager on a headless audio device that records what is playing and how often each
 * clip was started. Loading a scene creates the manager, which reads the stored music setting and
 * starts the game music if it is on. Music uses one source that outlives scene changes, while each
 * effect plays on its own short-lived clone of a template. The tests compare the device's voices
 * with the objects in the scene. A preference that affects the start must therefore be set before
 * Start is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClipNames.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

const std::string GAME_MUSIC = ClipNames::GAME_MUSIC;
const std::string FARM_SOUNDS = ClipNames::FARM_SOUNDS;

// The sound manager as a scene builder lays it out: its music source on the
// manager's object and an inactive effect template under it; the clips are
// left to the sound library.
void BuildManager(engine::Scene& scene, const std::string& name = "AudioManager") {
    engine::GameObject* object = scene.CreateGameObject(name);
    // Nothing here assigns this source to the manager, yet the tests find its audioSource set, so
    // the manager has to pick it up from its own object.
    object->AddComponent<engine::AudioSource>();
    engine::GameObject* effect = scene.CreateGameObject("EffectTemplate", &object->GetTransform());
    effect->AddComponent<engine::AudioSource>();
    effect->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    // The template is only copied from. It stays inactive under the manager, which also tells it
    // apart from the clones, since those have no parent.
    manager->audioSourceTemplate = effect;
}

class AudioManagerTest : public state_test::PrefsFixture {
  protected:
    void SetUp() override {
        // Runs first so that the empty preference store is in place before a manager reads any
        // setting.
        PrefsFixture::SetUp();
        // The manager survives scene changes, so one left from an earlier test would make the new
        // one a duplicate.
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        device = std::make_shared<engine::HeadlessAudioDevice>();
        engine::AudioDevice::Install(device);
        engine::SceneManager::RegisterScene("StartMenu",
                                            [](engine::Scene& scene) { BuildManager(scene); });
        // The second manager gets another object name, so the test can still find its object after
        // the component has been removed.
        engine::SceneManager::RegisterScene(
            "LevelsMenu", [](engine::Scene& scene) { BuildManager(scene, "SecondManager"); });
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    }
    void TearDown() override {
        // The engine is reset while the device and the preference store are still installed,
        // because objects being destroyed may still use them.
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        engine::AudioDevice::Install(nullptr);
        PrefsFixture::TearDown();
    }

    // Loads the scene that holds the manager and returns the manager. By then the music has
    // already started or stayed silent, depending on the setting at that time.
    AudioManager& Start() {
        LoadNow("StartMenu");
        EXPECT_TRUE(AudioManager::singleton);
        return *AudioManager::singleton;
    }
    static void LoadNow(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        // LoadScene only requests the scene; this frame carries out the load and starts its
        // objects.
        engine::Engine::Frame(1.0f / 60.0f);
    }
    // Counts voices on the device that play neither music clip. It sees sound only, so an effect
    // object that has gone silent but still exists is not counted here.
    int EffectClones() const {
        int count = 0;
        for (const auto& voice : device->GetVoices()) {
            count += voice.clipName != GAME_MUSIC && voice.clipName != FARM_SOUNDS;
        }
        return count;
    }

    std::shared_ptr<engine::HeadlessAudioDevice> device;
};

TEST_F(AudioManagerTest, AHeadlessSceneWithTheManagerPlaysTheGameMusic) {
    AudioManager& manager = Start();
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));
    // Counts starts, not whether the clip is playing now, so a restart would show as 2.
    EXPECT_EQ(device->CountPlays(GAME_MUSIC), 1);
    ASSERT_TRUE(manager.audioSource);
    EXPECT_TRUE(manager.audioSource->GetLoop());
    EXPECT_EQ(manager.audioSource->GetVolume(), 1.0f);
    // The manager outlives the scene, and the music goes on.
    LoadNow("Empty");
    EXPECT_TRUE(AudioManager::singleton);
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));
}

TEST_F(AudioManagerTest, MusicOffKeepsTheStartSilentUnlessOverridden) {
    CustomPlayerPrefs::SetMusicOn(false);
    AudioManager& manager = Start();
    EXPECT_EQ(device->CountPlays(GAME_MUSIC), 0);
    // With music off, the farm sounds stay silent too, and asking for music without the override
    // changes nothing.
    manager.PlayFarmSounds();
    manager.ToggleFarmSounds(true);
    manager.ToggleGameMusic(true, false);
    EXPECT_TRUE(device->GetVoices().empty());
    // The settings dialog lets the player hear the switch before saving.
    manager.ToggleGameMusic(true, true);
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));
    // Switching off needs no override, although the stored setting was never changed.
    manager.ToggleGameMusic(false, false);
    EXPECT_FALSE(device->IsPlaying(GAME_MUSIC));
}

TEST_F(AudioManagerTest, GameMusicIsNotRestartedAndFarmSoundsReplaceIt) {
    AudioManager& manager = Start();
    // The music is already playing, so neither call may start it from the beginning, and the count
    // stays at 1.
    manager.PlayGameMusic(false);
    manager.ToggleGameMusic(true, false);
    EXPECT_EQ(device->CountPlays(GAME_MUSIC), 1);

    manager.ToggleFarmSounds(true);
    // The toggle has already started the farm sounds, so this second request must leave them
    // running.
    manager.PlayFarmSounds();
    EXPECT_FALSE(device->IsPlaying(GAME_MUSIC));
    EXPECT_TRUE(device->IsPlaying(FARM_SOUNDS));
    EXPECT_EQ(device->CountPlays(FARM_SOUNDS), 1);

    manager.ToggleFarmSounds(false);
    EXPECT_FALSE(device->IsPlaying(FARM_SOUNDS));
    // The farm sounds had taken the place of the music, so this is a real new start and the count
    // rises to 2.
    manager.ToggleGameMusic(true, false);
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));
    EXPECT_EQ(device->CountPlays(GAME_MUSIC), 2);
}

TEST_F(AudioManagerTest, ALaterManagerLosesItsComponentAndLeavesTheFirstPlaying) {
    AudioManager& first = Start();
    LoadNow("LevelsMenu");
    // The existing manager must win: its address is unchanged and the newcomer loses only its
    // component, not its object.
    EXPECT_EQ(AudioManager::singleton.Get(), &first);
    engine::GameObject* second = engine::Find("SecondManager");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<AudioManager>(), nullptr);
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));
    EXPECT_EQ(device->CountPlays(GAME_MUSIC), 1);
}

TEST_F(AudioManagerTest, ResumeContinuesOnlyWhatPauseHeld) {
    struct Case {
        const char* name;
        bool musicOnAtStart;
        bool stopBeforeAdvert;
        bool musicOnAtResume;
        bool expectPlaying;
    };
    // Resume needs two things: music that Pause really held and a setting that is still on. The
    // second and third rows fail the first condition, and the last row fails the second.
    const Case cases[] = {
        {"playing music comes back", true, false, true, true},
        {"music stopped on purpose stays stopped", true, true, true, false},
        {"music never played stays silent", false, false, true, false},
        {"switched off during the advert", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // Clears the recorded starts, so the limit of one at the end of the loop applies to each
        // row separately.
        device->Clear();
        CustomPlayerPrefs::SetMusicOn(c.musicOnAtStart);
        AudioManager& manager = Start();
        // Turned on for all rows, so in the row that started silent it is the lack of held music,
        // not the setting, that keeps Resume quiet.
        CustomPlayerPrefs::SetMusicOn(true);
        if (c.stopBeforeAdvert) {
            manager.StopMusic();
        }
        manager.Pause();
        EXPECT_FALSE(device->IsPlaying(GAME_MUSIC));
        CustomPlayerPrefs::SetMusicOn(c.musicOnAtResume);
        manager.Resume();
        EXPECT_EQ(device->IsPlaying(GAME_MUSIC), c.expectPlaying);
        // A second Resume never starts anything either.
        manager.StopMusic();
        manager.Resume();
        EXPECT_FALSE(device->IsPlaying(GAME_MUSIC));
        // At most one start, because Resume continues the held music and does not play it anew.
        // The row that began with music off has none.
        EXPECT_LE(device->CountPlays(GAME_MUSIC), 1);
    }
}

TEST_F(AudioManagerTest, EffectsAreSelfEndingClonesGatedBySoundsOn) {
    AudioManager& manager = Start();
    // Counts objects in the scene, not voices: sources without a parent, apart from the manager
    // itself. This shows whether finished clones are really destroyed.
    const auto clones = [] {
        int count = 0;
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
            count += source->GetGameObject().GetParentObject() == nullptr &&
                     source->GetGameObject().GetName() != "AudioManager";
        }
        return count;
    };

    CustomPlayerPrefs::SetSoundsOn(false);
    manager.PlayWin();
    manager.PlayButtonClick();
    manager.Bark();
    // With sounds off no clone may even be created, so both counts are checked.
    EXPECT_EQ(clones(), 0);
    EXPECT_EQ(EffectClones(), 0);

    CustomPlayerPrefs::SetSoundsOn(true);
    manager.PlayWin();
    manager.PlayButtonClick();
    // Two effects at once need two clones; a shared source would let the click cut off the win
    // sound.
    EXPECT_EQ(clones(), 2);
    EXPECT_TRUE(device->IsPlaying(ClipNames::WIN));
    EXPECT_TRUE(device->IsPlaying(ClipNames::BUBBLE));
    for (const auto& voice : device->GetVoices()) {
        if (voice.clipName == ClipNames::BUBBLE) {
            EXPECT_FLOAT_EQ(voice.volume, 0.25f);
            // A looping effect would never end, and its clone would never be removed.
            EXPECT_FALSE(voice.loop);
        }
    }
    // The music is untouched by effects.
    EXPECT_TRUE(device->IsPlaying(GAME_MUSIC));

    // Runs in steps of 1/60 second until the win clip has ended, plus a tenth of a second for the
    // clean-up. A clip of one second would take about 66 frames.
    for (float t = 0.0f; t < manager.win->GetLength() + 0.1f; t += 1.0f / 60.0f) {
        engine::Engine::Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(clones(), 0);
    EXPECT_EQ(EffectClones(), 0);
}

TEST_F(AudioManagerTest, NamedEffectsPlayTheirClips) {
    AudioManager& manager = Start();
    // Pairs each method with the clip it must play, so a swapped clip is reported by name. The
    // sound setting is left untouched, so this also shows that effects are on in a fresh install.
    const struct {
        void (AudioManager::*play)();
        const char* clip;
    } effects[] = {
        {&AudioManager::PlayGameOver, ClipNames::GAME_OVER},
        {&AudioManager::PlayLifeLost, ClipNames::LIFE_LOST},
        {&AudioManager::Bark, ClipNames::BARK},
        {&AudioManager::PlayStarTwinkle, ClipNames::STAR_TWINKLE},
        {&AudioManager::PlayMessage, ClipNames::MESSAGE},
        {&AudioManager::PlayDrink, ClipNames::DRINK},
        {&AudioManager::PlayWin, ClipNames::WIN},
        {&AudioManager::PlayElectric, ClipNames::ELECTRIC},
    };
    for (const auto& effect : effects) {
        (manager.*effect.play)();
        EXPECT_EQ(device->CountPlays(effect.clip), 1) << effect.clip;
    }
}

}  // namespace
