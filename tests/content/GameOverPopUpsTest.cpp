// The game-over popups of a shipped level scene, clicked as a player does:
// each button does what its popup offers, and no popup outlives the offer
// that a paid second chance ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/OneButtonPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

// The driver's step. Sixty frames make one second of game time, which the frame limit in RunOut
// counts on.
constexpr float FRAME = 1.0f / 60.0f;
// Level 3 counts 30 s down.
const std::string LEVEL = Utils::GetLevelSceneName(3);
// The trailing slash lets a test append the button or text it wants, as in THREE + "OkButton".
const std::string THREE = "Canvas/ModalsCanvas/ThreeButtonsPopUp/Window/";
const std::string TWO = "Canvas/ModalsCanvas/TwoButtonsPopUp/Window/";

class GameOverPopUpsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The new store goes in before the caches are dropped, so that the next read comes from it
        // and not from an earlier test.
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        // The fixture keeps its own pointer to the installed adverts, so a test can change their
        // script halfway through.
        ads = std::make_shared<engine::ScriptedAds>();
        engine::Ads::Install(ads);
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
    }
    void TearDown() override {
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    void Play() {
        driver.LoadScene(LEVEL);
        driver.RunFrames(3);
    }
    // Plays on until the countdown has run out and a popup offers something.
    void RunOut() {
        // The limit is 2400 frames, 40 s of game time, against a countdown of 30 s. It only ends a
        // run that never stops; normally the loop leaves as soon as the time scale drops to zero.
        for (int i = 0; i < 40 * 60 && engine::Time::timeScale > 0.0f; ++i) driver.RunFrames(1);
        ASSERT_EQ(engine::Time::timeScale, 0.0f) << "no game over";
        // Game time stands still by now, so the pause for the popup has to be counted in real
        // time.
        driver.WaitRealtime(0.5);
    }
    // Sets the script of the second-chance advert alone. It can be called again within a test, so
    // one advert fails and the next one loads.
    void SecondChanceAdvertFails(bool fails) {
        engine::ScriptedAds::Script script;
        script.loads = !fails;
        ads->SetScript(AdMob::SecondChanceAdUnitId(), script);
    }
    // Counts by IsActive rather than by existence, since a hidden popup can still be an object in
    // the scene.
    int OpenPopUps() const {
        int open = 0;
        for (const OneButtonPopUp* popUp : engine::FindObjectsOfType<OneButtonPopUp>(true))
            open += popUp->IsActive() ? 1 : 0;
        return open;
    }
    std::string Scene() const { return driver.ActiveSceneName(); }

    std::shared_ptr<engine::ScriptedAds> ads;
    engine::TestDriver driver{FRAME};
};

TEST_F(GameOverPopUpsTest, TheSecondChanceOffersTheAdvertARetryAndAWayOut) {
    struct Case {
        std::string button;
        std::string scene;  // where the click leads
        bool reloaded;      // a new run of the same level
        int lives;          // after the click
        int nextAd;         // 2: through the interstitial cadence
    };
    // Each row starts with 5 lives and an advert counter of 3. The game over costs one life,
    // leaving 4, and the watched advert brings it back to 5. Only the retry moves the counter,
    // from 3 to 2.
    const Case cases[] = {
        {THREE + "OkButton", LEVEL, false, 5, 3},  // watched and paid: the life comes back
        {THREE + "MiddleButton", LEVEL, true, 4, 2},
        {THREE + "CloseButton", "LevelsMenu", false, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // SetUp runs once for the whole loop, so each case resets the engine and sets the lives
        // and the counter again.
        engine::Engine::Reset();
        CustomPlayerPrefs::SetLives(5);
        CustomPlayerPrefs::SetNextAd(3);
        Play();
        // Kept only to compare addresses: the same manager means the run went on, another one
        // means the level was loaded anew. It must not be dereferenced after the click.
        const LevelManager* run = LevelManager::singleton.Get();
        RunOut();
        driver.Click(c.button);
        driver.Wait(1.0);
        EXPECT_EQ(Scene(), c.scene);
        if (c.scene == LEVEL) {
            EXPECT_EQ(LevelManager::singleton.Get() != run, c.reloaded);
        }
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.lives);
        EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), c.nextAd);
    }
}

TEST_F(GameOverPopUpsTest, AFailedAdvertThenAPaidRetryLeavesNoPopUpOverTheRunningLevel) {
    SecondChanceAdvertFails(true);
    Play();
    RunOut();
    driver.Click(THREE + "OkButton");
    driver.WaitRealtime(0.5);
    EXPECT_EQ(driver.ReadText(TWO + "Message"), LevelManager::AD_FAILED_MESSAGE);

    // The script has to change before the click, or the retry would fail as the first advert did.
    SecondChanceAdvertFails(false);
    driver.Click(TWO + "OkButton");  // "Retry": a fresh advert, watched and paid
    driver.WaitRealtime(1.0);
    // Counts over the whole scene, because the first popup could have stayed open beneath the one
    // just clicked.
    EXPECT_EQ(OpenPopUps(), 0) << "a popup still covers the level";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 5);
    // The advert pays for 10 s and about one has gone by, so roughly 9 s should be left; the bound
    // of 8 allows for slack.
    const float timer = LevelManager::singleton->timerSeconds;
    EXPECT_GT(timer, 8.0f);
    driver.Wait(2.0);
    EXPECT_NEAR(LevelManager::singleton->timerSeconds, timer - 2.0f, 0.1f) << "the run goes on";
    EXPECT_EQ(Scene(), LEVEL);
}

TEST_F(GameOverPopUpsTest, TheFailedAdvertsPopUpLeavesWithoutAnInterstitial) {
    SecondChanceAdvertFails(true);
    Play();
    RunOut();
    driver.Click(THREE + "OkButton");
    driver.WaitRealtime(0.5);
    driver.Click(TWO + "CloseButton");
    driver.RunFrames(2);
    EXPECT_EQ(Scene(), "LevelsMenu");
    // The counter is not set in this test, so the 3 is what a fresh store gives, and leaving by
    // this popup must not change it.
    EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), 3);
}

TEST_F(GameOverPopUpsTest, ALaterGameOverOffersOnlyRetryOrTheWayOutThroughTheInterstitial) {
    struct Case {
        std::string button;
        std::string scene;
        int nextAd;
    };
    const Case cases[] = {
        {TWO + "OkButton", LEVEL, 2},
        {TWO + "CloseButton", "LevelsMenu", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Engine::Reset();
        CustomPlayerPrefs::SetLives(5);
        CustomPlayerPrefs::SetNextAd(3);
        Play();
        RunOut();
        // A paid advert gets the run past its first game over, so the next RunOut ends in a later
        // one. The wait matters: RunOut returns at once if time is still stopped.
        driver.Click(THREE + "OkButton");  // paid: 10 s more
        driver.Wait(1.0);
        const LevelManager* run = LevelManager::singleton.Get();
        RunOut();
        // The failed advert uses this same two-button popup, so the text is what proves that a
        // game over opened it.
        EXPECT_EQ(driver.ReadText(TWO + "Message"), LevelManager::GAME_OVER_MESSAGE);
        driver.Click(c.button);
        driver.RunFrames(2);
        EXPECT_EQ(Scene(), c.scene);
        if (c.scene == LEVEL) {
            EXPECT_NE(LevelManager::singleton.Get(), run) << "a new run";
        }
        EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), c.nextAd);
    }
}

}  // namespace
