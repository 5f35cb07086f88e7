// The start menu's settings dialog and the feedback form in a real
// (virtual) window, opened by mouse clicks: both drawn with their labels.
// The frames are written as PNGs to the temporary folder for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"

namespace {

using engine::RgbaImage;

// All three channels must be above 225, so the letters' solid parts count while edges blended into
// the button's colour mostly do not.
int CountWhitePixels(const RgbaImage& image, const engine::Rect& rect) {
    return desktop_test::CountPixelsIn(image, rect, [](const desktop_test::Rgb& p) {
        return p.r > 225 && p.g > 225 && p.b > 225;
    });
}

class MenuDialogsTest : public desktop_test::GameWindowTest {
  protected:
    // A skip in the base class returns only from its own SetUp, so the missing backend has to end
    // this one too. The policy is accepted before the scene loads, since the first launch's
    // privacy dialog would otherwise lie over the buttons.
    void SetUp() override {
        GameWindowTest::SetUp();
        if (!backend) return;  // skipped
        CustomPlayerPrefs::AcceptPrivacyPolicy();
        CustomPlayerPrefs::SetNickname("Whiskers");
        CustomPlayerPrefs::SetColorName("Magenta");
        engine::SceneManager::LoadScene("StartMenu");
        RunFrames(3);
    }
    // Serves both to aim a click and to bound the pixel count. The path must lead to an object
    // with a Button; nothing is checked here, so ClickButton asserts that the object exists before
    // calling it.
    engine::Rect RectOf(const std::string& path) {
        return Find(path)->GetComponent<engine::Button>()->GetTargetGraphic()->GetScreenRect();
    }
    // A left click at the centre of a button, as SDL delivers it.
    void ClickButton(const std::string& path) {
        // A failed assertion leaves only this helper; the test itself goes on to its next check.
        ASSERT_NE(Find(path), nullptr) << path;
        const glm::vec2 at = RectOf(path).GetCenter();
        desktop_test::ClickAt(*backend, at);
        RunFrames(30);  // the opening animation
    }
};

// The feedback button sits inside the settings window, so the settings must be opened first and
// stay open.
TEST_F(MenuDialogsTest, SettingsDialogAndFeedbackFormAreDrawnWithTheirLabels) {
    ClickButton("Canvas/SettingsButton");
    ASSERT_TRUE(Find("Canvas/Settings")->IsActiveInHierarchy());
    const RgbaImage settings = Frame("purlocat-settings-dialog.png");
    EXPECT_GT(desktop_test::CountDistinctColors(settings), 20);
    // The rect is the Save button's own, so white elsewhere in the dialog cannot stand in for a
    // missing label.
    EXPECT_GT(CountWhitePixels(settings, RectOf("Canvas/Settings/Window/SaveButton")), 100)
        << "the Save label is missing";

    ClickButton("Canvas/Settings/Window/FeedbackButton");
    engine::GameObject* form = Find("Canvas/Settings/Feedback");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->IsActiveInHierarchy());
    Find("Canvas/Settings/Feedback/Window/FeedbackInput")
        ->GetComponent<engine::InputField>()
        ->SetText("The cows are lovely, but the tractor scares my cat.");
    Find("Canvas/Settings/Feedback/Window/EmailInput")
        ->GetComponent<engine::InputField>()
        ->SetText("player@example.com");
    // Lets the form take up the new texts before the picture is taken.
    RunFrames(2);
    const RgbaImage feedback = Frame("purlocat-feedback-form.png");
    EXPECT_GT(desktop_test::CountDistinctColors(feedback), 20);
    EXPECT_GT(CountWhitePixels(feedback, RectOf("Canvas/Settings/Feedback/Window/SendButton")), 100)
        << "the Send label is missing";
}

}  // namespace
