/*
 * Presses the buttons of the start menu and the win screen and reads back what the recording
 * services were told. For the review prompt, the frames run before the press decide the case: the
 * ticket needs a few to arrive, and a press before that takes another path. The sharing test loads
 * a level scene before the win screen, since the shared link depends on the level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/ShareDialog.h"
#include "game/level/Level.h"
#include "game/services/FacebookShare.h"
#include "game/services/StoreReview.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/game/online/OnlineFixture.h"

namespace online_test {
namespace {

const std::string PROMPT = "Canvas/Settings/StoreReview";

class StoreReviewTest : public OnlineFixture {
  protected:
    // Leaves the prompt just opened and its ticket still on the way; the tests run the remaining
    // frames themselves. The recorder is installed first so that the prompt's own request is
    // counted.
    void SetUp() override {
        OnlineFixture::SetUp();
        review = std::make_shared<engine::RecordingReviewService>();
        engine::ReviewService::Install(review);
        content::RegisterGameScenes();
        driver.LoadScene("StartMenu");
        driver.Click("Canvas/SettingsButton");
        driver.RunFrames(2);
        driver.Click("Canvas/Settings/Window/ReviewButton");
    }
    void TearDown() override {
        engine::ReviewService::Install(nullptr);
        OnlineFixture::TearDown();
    }
    // Looked up afresh at each call, because the component goes away with the prompt; null means
    // closed.
    StoreReview* Prompt() const {
        engine::GameObject* object = driver.FindObject(PROMPT);
        return object ? object->GetComponent<StoreReview>() : nullptr;
    }

    engine::TestDriver driver;
    std::shared_ptr<engine::RecordingReviewService> review;
};

TEST_F(StoreReviewTest, ReviewWithTheTicketStoresGameReviewedAfterThePromptClosed) {
    driver.RunFrames(3);
    ASSERT_TRUE(Prompt());
    EXPECT_TRUE(Prompt()->HasTicket());
    driver.Click(PROMPT + "/Window/RateButton");
    driver.RunFrames(3);
    EXPECT_FALSE(Prompt()) << "the prompt closes at the press";
    EXPECT_EQ(review->GetCalls(), (std::vector<std::string>{"request", "launch"}));
    EXPECT_TRUE(CustomPlayerPrefs::IsGameReviewed()) << "the launch outlived its prompt";
}

TEST_F(StoreReviewTest, PressBeforeTheTicketCameAsksForANewOneFirst) {
    ASSERT_TRUE(Prompt());
    EXPECT_FALSE(Prompt()->HasTicket());
    Prompt()->RateAndReview();
    driver.RunFrames(4);
    // The first request comes from opening the prompt, the second from the press without a ticket.
    // The launch then follows without another press.
    EXPECT_EQ(review->GetCalls(), (std::vector<std::string>{"request", "request", "launch"}));
    EXPECT_EQ(review->GetLaunchedCount(), 1);
    EXPECT_TRUE(CustomPlayerPrefs::IsGameReviewed());
}

TEST_F(StoreReviewTest, FailedLaunchStoresNothing) {
    // With the launch failing, the test shows that the press itself stores nothing: the flag waits
    // for a launch that worked.
    review->SetLaunchFails(true);
    driver.RunFrames(3);
    driver.Click(PROMPT + "/Window/RateButton");
    driver.RunFrames(3);
    EXPECT_FALSE(CustomPlayerPrefs::IsGameReviewed());
}

TEST_F(StoreReviewTest, FeedbackButtonOpensTheFormInThePromptsPlace) {
    driver.RunFrames(2);
    driver.Click(PROMPT + "/Window/FeedbackButton");
    driver.RunFrames(2);
    EXPECT_FALSE(Prompt());
    engine::GameObject* form = driver.FindObject("Canvas/Settings/Feedback");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->IsActiveInHierarchy());
}

class ShareTest : public OnlineFixture {};

TEST_F(ShareTest, SharesTheLevelsPictureLinkWithTitleAndBothStoreLinks) {
    auto dialog = std::make_shared<engine::RecordingShareDialog>();
    engine::ShareDialog::Install(dialog);
    // Changes a copy and installs it before the scenes load, so settings other than the links stay
    // as they were.
    engine::Settings settings = engine::Settings::Current();
    settings.Set(
        engine::Settings::LEVEL_SHARE_LINKS,
        std::vector<std::string>{"https://pics.example/1.png", "https://pics.example/2.png"});
    engine::Settings::Install(settings);
    content::RegisterGameScenes();
    engine::TestDriver driver;
    // Level 2 has to pick the second link, so the list index is the level number less one. Two
    // different links make a shift by one visible.
    driver.LoadScene("Level (2)");
    ASSERT_TRUE(Level::GetSingleton());

    driver.LoadScene("Win");
    EXPECT_EQ(dialog->GetInitializeCount(), 1);
    driver.Click("Canvas/WinModal/ShareButton");
    ASSERT_EQ(dialog->GetShares().size(), 1u);
    const auto& shared = dialog->GetShares()[0];
    EXPECT_EQ(shared.mode, engine::ShareDialog::Mode::Native);
    EXPECT_EQ(shared.content.link, "https://pics.example/2.png");
    EXPECT_EQ(shared.content.pictureLink, "https://pics.example/2.png");
    EXPECT_EQ(shared.content.description, "Purlo Cat");
    EXPECT_EQ(shared.content.title,
              "Purlo Cat \n \nGoogle Play: https://play.example/purlocat \n \n"
              "App Store: https://apps.example/purlocat");
    // Loading the win screen again must not set up the dialog a second time, as the dialog
    // outlives the scene.
    driver.LoadScene("Win");
    EXPECT_EQ(dialog->GetInitializeCount(), 1) << "initialised once";
    engine::ShareDialog::Install(nullptr);
}

}  // namespace
}  // namespace online_test
