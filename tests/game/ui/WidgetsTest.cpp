/*
 * Checks the small UI helpers: the on/off switch, the button click sound and the vibration calls.
 * The fixture installs a headless audio device and a recording vibrator in place of the platform
 * ones, so tests read back what was played or vibrated. Both are global, as is the engine, so
 * every test sets them up afresh and removes them afterwards. Widgets do their start work in a
 * frame, so the sound tests must run Engine::Frame before they click.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/ClipNames.h"
#include "game/ui/PurloCatButton.h"
#include "game/ui/VibrationController.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

class WidgetsTest : public state_test::PrefsFixture {
  protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::Engine::Reset();
        device = std::make_shared<engine::HeadlessAudioDevice>();
        engine::AudioDevice::Install(device);
        vibrator = std::make_shared<engine::RecordingVibrator>();
        engine::Vibrator::Install(vibrator);
    }
    void TearDown() override {
        // The engine is reset while the recorders are still installed, so anything its objects do
        // on the way out still meets a device. Only then are the global pointers cleared.
        engine::Engine::Reset();
        engine::AudioDevice::Install(nullptr);
        engine::Vibrator::Install(nullptr);
        PrefsFixture::TearDown();
    }

    // Puts the knob at the given x and at y 3. The odd y lets the test see that a toggle moves the
    // knob sideways only.
    ButtonToggle* BuildToggle(float knobX) {
        engine::GameObject* object = engine::CreateUIObject("Switch");
        auto* toggle = object->AddComponent<ButtonToggle>();
        toggle->bubble = engine::CreateUIObject("Knob", &object->GetTransform());
        toggle->bubble->GetTransform().SetLocalPosition({knobX, 3.0f, 0.0f});
        toggle->text =
            engine::CreateUIObject("Label", &object->GetTransform())->AddComponent<engine::Text>();
        toggle->red = engine::CreateUIObject("Red", &object->GetTransform());
        toggle->green = engine::CreateUIObject("Green", &object->GetTransform());
        return toggle;
    }

    static void BuildAudioManager() {
        engine::GameObject* object = engine::CreateGameObject("AudioManager");
        // Kept inactive until the effect template is assigned, so the manager becomes active only
        // when it is complete.
        object->SetActive(false);
        object->AddComponent<engine::AudioSource>();
        engine::GameObject* effect =
            engine::CreateGameObject("EffectTemplate", &object->GetTransform());
        effect->AddComponent<engine::AudioSource>();
        object->AddComponent<AudioManager>()->audioSourceTemplate = effect;
        object->SetActive(true);
    }

    std::shared_ptr<engine::HeadlessAudioDevice> device;
    std::shared_ptr<engine::RecordingVibrator> vibrator;
};

// What a switch must look like after its steps. The red and green objects need no fields, since
// exactly one is shown and on decides which.
struct ToggleState {
    float knobX;
    const char* label;
    bool on;
};

TEST_F(WidgetsTest, ToggleButtonFlipsAndSetsTheSwitch) {
    struct Case {
        const char* name;
        float startX;
        bool startOn;
        // 'f': ToggleButton(), '1': ToggleButton(true), '0': ToggleButton(false)
        const char* steps;
        ToggleState expected;
    };
    // Flipping mirrors the knob, while setting picks a side. In "11" from -20, the first step
    // moves the knob to 20 and the second must leave it there; a plain flip would send it back. In
    // "f1f0" the switch goes off, on, off and stays off, while a knob at 0 has no side to move to.
    const Case cases[] = {
        {"flip from on", 20.0f, true, "f", {-20.0f, "OFF", false}},
        {"flip twice returns", 20.0f, true, "ff", {20.0f, "ON", true}},
        {"set on twice stays right", -20.0f, false, "11", {20.0f, "ON", true}},
        {"set off from the right", 20.0f, true, "0", {-20.0f, "OFF", false}},
        {"set off twice stays left", 20.0f, true, "00", {-20.0f, "OFF", false}},
        {"centred knob stays centred", 0.0f, true, "f1f0", {0.0f, "OFF", false}},
        {"flip from off", -20.0f, false, "f", {20.0f, "ON", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonToggle* toggle = BuildToggle(c.startX);
        // The flag is set directly to match the knob's starting side, because BuildToggle does not
        // touch it.
        toggle->on = c.startOn;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'f') {
                toggle->ToggleButton();
            } else {
                toggle->ToggleButton(*step == '1');
            }
        }
        const glm::vec3 knob = toggle->bubble->GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(knob.x, c.expected.knobX);
        EXPECT_FLOAT_EQ(knob.y, 3.0f);
        EXPECT_EQ(toggle->text->GetText(), c.expected.label);
        EXPECT_EQ(toggle->IsOn(), c.expected.on);
        EXPECT_EQ(toggle->green->IsActiveSelf(), c.expected.on);
        EXPECT_EQ(toggle->red->IsActiveSelf(), !c.expected.on);
    }
}

TEST_F(WidgetsTest, ASwitchStartsOnAndToleratesMissingParts) {
    // No knob, label or colour objects are assigned, so each call has to skip them and still keep
    // the flag right.
    auto* toggle = engine::CreateUIObject("Bare")->AddComponent<ButtonToggle>();
    EXPECT_TRUE(toggle->IsOn());
    toggle->ToggleButton();
    toggle->ToggleButton(true);
    // Changes only which colour is shown. The flag went from on to off to on in the two calls
    // before and must stay on here.
    toggle->ToggleGreenRed(false);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(WidgetsTest, ClickSoundIsAddedAtStartOnlyWithAManager) {
    BuildAudioManager();
    engine::GameObject* object = engine::CreateUIObject("Button");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<PurloCatButton>();
    // The sound is added when PurloCatButton starts, which takes a frame. The manager already
    // exists by then, so the listener goes on.
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(device->CountPlays(ClipNames::BUBBLE), 1);
    for (const auto& voice : device->GetVoices()) {
        // The device may hold voices for other clips, so the volume is checked only on the click
        // sound.
        if (voice.clipName == ClipNames::BUBBLE) {
            EXPECT_FLOAT_EQ(voice.volume, 0.25f);
        }
    }
    // Replacing the button's actions removes the sound with them.
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(device->CountPlays(ClipNames::BUBBLE), 1);
}

TEST_F(WidgetsTest, AButtonStartedBeforeTheManagerStaysSilent) {
    engine::GameObject* object = engine::CreateUIObject("Button");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<PurloCatButton>();
    // An object without a Button must get through the same start step without a crash.
    engine::CreateUIObject("NoButton")->AddComponent<PurloCatButton>();
    engine::Engine::Frame(1.0f / 60.0f);
    // Arrives one frame too late: the check for a manager is made once at start and is not
    // repeated in the next frame.
    BuildAudioManager();
    engine::Engine::Frame(1.0f / 60.0f);
    button->Click();
    EXPECT_EQ(button->onClick.GetCodeListenerCount(), 0);
    EXPECT_EQ(device->CountPlays(ClipNames::BUBBLE), 0);
}

TEST_F(WidgetsTest, VibrationsReachTheVibratorOnlyWhileSwitchedOn) {
    using Call = engine::RecordingVibrator::Call;
    struct Case {
        const char* name;
        std::optional<int> stored;  // the raw "vibrationsOn" int; none: fresh install
        bool expectCalls;
    };
    // Only a stored 1 or no value at all means on, so 2 counts as off. The fresh install case must
    // come first, because the store is not emptied between cases and later ones write the key.
    const Case cases[] = {
        {"fresh install", std::nullopt, true},
        {"stored on", 1, true},
        {"stored off", 0, false},
        {"stored garbage", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tests whether a value is given, not the value itself, so a stored 0 is written too.
        if (c.stored) {
            store->Set(CustomPlayerPrefs::vibrationsOnKey, *c.stored);
        }
        // Restarts after the store is written, so the setting is read again as at a new launch.
        Restart();
        vibrator->Clear();
        VibrationController::Vibrate();
        VibrationController::ShortVibrate();
        VibrationController::MediumVibrate();
        // One entry per call in order: the default vibration, then one-shots with the arguments
        // 10, 100 and 100, 100.
        const std::vector<Call> expected =
            c.expectCalls ? std::vector<Call>{{true, 0, 0}, {false, 10, 100}, {false, 100, 100}}
                          : std::vector<Call>{};
        EXPECT_EQ(vibrator->GetCalls(), expected);
    }
}

// A vibrator that fails as a phone's can.
class FailingVibrator : public engine::Vibrator {
  public:
    // Both ways to vibrate throw, so each of the three controller calls meets an exception.
    void DefaultVibrate() override { throw std::runtime_error("no motor"); }
    void OneShot(int, int) override { throw std::runtime_error("no amplitude control"); }
};

TEST_F(WidgetsTest, AVibratorFailureIsLoggedAndTheGameGoesOn) {
    // Replaces the recorder that SetUp installed, for this test only.
    engine::Vibrator::Install(std::make_shared<FailingVibrator>());
    EXPECT_NO_THROW(VibrationController::Vibrate());
    EXPECT_NO_THROW(VibrationController::ShortVibrate());
    EXPECT_NO_THROW(VibrationController::MediumVibrate());
    ASSERT_EQ(logLines.size(), 3u);
    // One line is logged per failed call, so index 1 belongs to ShortVibrate, which goes through
    // OneShot and must carry that exception's text.
    EXPECT_NE(logLines[1].find("no amplitude control"), std::string::npos);
}

}  // namespace
