/*
 * Drives a bare level controller into game over and checks which popup opens, what its buttons do
 * and when the advert callback pays. A test calls BuildLevel, then GameOver, then clicks a popup
 * button, and runs frames before checking what arrives later, such as an advert's result or a
 * scene change. The scripted adverts are shared with engine::Ads, so a script for a first advert
 * has to be set before BuildLevel loads it. Tests that loop over cases reset the engine and build
 * a new level in each pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/CharactersManager.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using engine::ScriptedAds;
using level_run_test::BareLevelManager;

// A level with the two game-over popups, the advert placements and a
// controller whose retry only counts.
class GameOverTest : public level_run_test::LevelRunFixture {
  protected:
    // The scripted adverts go in before a test creates AdMob, so its very first loads reach them.
    // LevelsMenu is registered empty because leaving a level needs a scene of that name to open.
    void SetUp() override {
        LevelRunFixture::SetUp();
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        engine::SceneManager::RegisterScene("LevelsMenu", [](engine::Scene&) {});
    }
    // Installing null takes this test's adverts out of the global slot, so they don't carry over
    // into the next test.
    void TearDown() override {
        LevelRunFixture::TearDown();
        engine::Ads::Install(nullptr);
    }

    // Replaces the script of one advert unit. With loads false the advert never becomes ready, so
    // the outcome is not reached. It may be called again in mid-test, as the retry test does to
    // turn failure into a paid advert.
    void Script(const std::string& unit, ScriptedAds::Outcome outcome, bool loads = true) {
        ScriptedAds::Script script;
        script.outcome = outcome;
        script.loads = loads;
        ads->SetScript(unit, script);
    }

    // AdMob is created ahead of the manager, and the scene references are set before the frames
    // run, because set-up happens in those frames. After Engine::Reset, call this again before
    // touching manager or the popups.
    BareLevelManager* BuildLevel() {
        adMob = engine::CreateGameObject("AdMob")->AddComponent<AdMob>();
        engine::CreateGameObject("Animal")->SetTag(CharactersManager::MILKABLE_TAG);
        LevelManager::SceneRefs parts = BuildSceneParts();
        manager = engine::CreateGameObject("Manager")->AddComponent<BareLevelManager>();
        manager->SetSceneRefs(parts);
        RunFrames(3);  // set-up, and the placements' first adverts
        return manager;
    }

    // Messages of the two-button popups on screen, the scene's own first.
    std::vector<std::string> ShownTwoButtonMessages() const {
        std::vector<std::string> shown;
        // ThreeButtonsPopUp is also found by the lookup for TwoButtonsPopUp, so the cast filters
        // the second-chance offer out. Copies opened over the scene's popup are children of the
        // same canvas and are counted.
        for (TwoButtonsPopUp* popup : modalsCanvas->GetComponentsInChildren<TwoButtonsPopUp>(false))
            if (!dynamic_cast<ThreeButtonsPopUp*>(popup))
                shown.push_back(popup->message->GetText());
        return shown;
    }

    std::shared_ptr<ScriptedAds> ads;
    AdMob* adMob = nullptr;
    BareLevelManager* manager = nullptr;
};

// Two different messages show that the choice of popup hangs on secondChance and not on the text.
// The first game over clears the flag and shows the message it was given; the second shows
// GAME_OVER_MESSAGE whatever was passed.
TEST_F(GameOverTest, TheFirstGameOverOffersTheAdvertAndLaterOnesDoNot) {
    for (const std::string& message : {LevelManager::COUNTDOWN_GAME_OVER_MESSAGE,
                                       std::string("Watch a short video to get a second chance")}) {
        SCOPED_TRACE(message);
        engine::Engine::Reset();
        BuildLevel();

        manager->GameOver(message);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_FALSE(manager->secondChance);
        ASSERT_TRUE(threeButtons->IsActive());
        EXPECT_EQ(threeButtons->message->GetText(), message);
        EXPECT_TRUE(ShownTwoButtonMessages().empty());

        // Middle button: the mode's retry.
        threeButtons->middleButton->Click();
        EXPECT_EQ(manager->retries, 1);

        // The bare controller's retry only counts and reloads nothing, so this is still the same
        // manager with secondChance already false.
        manager->GameOver(message);
        EXPECT_EQ(ShownTwoButtonMessages(),
                  std::vector<std::string>{LevelManager::GAME_OVER_MESSAGE});
        twoButtons->okButton->Click();
        EXPECT_EQ(manager->retries, 2);
    }
}

// The reward may be reported before or after the advert closes, and both orders must pay exactly
// once.
TEST_F(GameOverTest, APaidAdvertRunsTheCallbackOnceAndResumesTheRun) {
    for (const auto outcome :
         {ScriptedAds::Outcome::RewardThenClose, ScriptedAds::Outcome::CloseThenReward}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        engine::Engine::Reset();
        // New adverts in each pass start the load count from zero, and the script is in place
        // before BuildLevel triggers the first load.
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        Script(AdMob::SecondChanceAdUnitId(), outcome);
        BuildLevel();
        manager->GameOver(LevelManager::COUNTDOWN_GAME_OVER_MESSAGE);
        int paid = 0;
        // The counter wraps the default handler, so the popup's closing and the restored time
        // scale can be checked along with the number of payments.
        manager->secondChanceCallback = [this, &paid] {
            ++paid;
            manager->DefaultSecondChanceEarned();
        };

        threeButtons->okButton->Click();  // "Watch Ad"
        EXPECT_EQ(paid, 0);               // never inside the call
        // These frames also cover the replacement load, which brings the unit's count to 2: one
        // load from BuildLevel and one after the advert closed.
        RunFrames(4);
        EXPECT_EQ(paid, 1);
        EXPECT_FALSE(threeButtons->IsActive());
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        // The closed advert was replaced; a late second report pays nothing.
        EXPECT_EQ(ads->CountLoads(AdMob::SecondChanceAdUnitId()), 2);
        manager->OnSecondChanceEarned();
        EXPECT_EQ(paid, 1);
    }
}

TEST_F(GameOverTest, AnAdvertThatCannotBeShownOffersARetryOnTopOfTheOffer) {
    Script(AdMob::SecondChanceAdUnitId(), ScriptedAds::Outcome::RewardThenClose, false);
    BuildLevel();
    manager->GameOver(LevelManager::COUNTDOWN_GAME_OVER_MESSAGE);
    int paid = 0;
    manager->secondChanceCallback = [&paid] { ++paid; };

    // The failure is reported inside the click, so the message is checked without running a frame.
    // The offer stays open underneath.
    threeButtons->okButton->Click();
    EXPECT_EQ(ShownTwoButtonMessages(), std::vector<std::string>{LevelManager::AD_FAILED_MESSAGE});
    EXPECT_TRUE(threeButtons->IsActive());

    // A second failure goes into a copy on top of the first.
    twoButtons->okButton->Click();  // "Retry": loads anew, fails again
    RunFrames(3);
    EXPECT_EQ(ShownTwoButtonMessages(),
              (std::vector<std::string>{LevelManager::AD_FAILED_MESSAGE,
                                        LevelManager::AD_FAILED_MESSAGE}));

    // Once an advert is to be had, the retry waits for it and pays.
    Script(AdMob::SecondChanceAdUnitId(), ScriptedAds::Outcome::RewardThenClose);
    // This is still the scene's own popup, lying under the copy, and its button starts another
    // load, now with the paying script.
    twoButtons->okButton->Click();
    RunFrames(4);
    EXPECT_EQ(paid, 1);
}

// Closing the second-chance offer skips the interstitial even when one is due, while closing the
// plain game-over popup shows it if the stored count is 0. All three ways end in LevelsMenu.
TEST_F(GameOverTest, LeavingFromTheGameOverPopupGoesThroughTheInterstitial) {
    struct Case {
        const char* name;
        bool offer;  // the first game over: leave at once
        int nextAd;
        int expectedShows;
    };
    const Case cases[] = {
        {"second-chance popup, interstitial due", true, 0, 0},
        {"game-over popup, interstitial not due", false, 3, 0},
        {"game-over popup, interstitial due", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LevelsMenu is not registered again here, so the test relies on scene registrations
        // outliving the reset.
        engine::Engine::Reset();
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        BuildLevel();
        CustomPlayerPrefs::SetNextAd(c.nextAd);
        // Setting the flag directly lets one GameOver call open either popup: true gives the
        // three-button offer, false the two-button one.
        manager->secondChance = c.offer;
        manager->GameOver(LevelManager::COUNTDOWN_GAME_OVER_MESSAGE);

        (c.offer ? threeButtons->closeButton : twoButtons->closeButton)->Click();
        EXPECT_EQ(ads->CountShows(AdMob::InterstitialAdUnitId()), c.expectedShows);
        RunFrames(3);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "LevelsMenu");
    }
}

}  // namespace
