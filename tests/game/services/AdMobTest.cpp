/*
 * Checks when adverts are loaded and shown and what they pay, against scripted adverts that play
 * out a chosen ending for each ad unit. An advert is scripted before StartAdMob, as the first
 * loads happen there; a test then calls a Show method and runs frames until the ending has
 * arrived. Results are read from callback counters, load and show counts and the stored prefs. The
 * time scale, the prefs caches and the AdMob singleton are global, so the tests that loop over a
 * table of cases reset the engine for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/game/state/StateTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ScriptedAds;

class AdMobTest : public testing_support::EngineFixture {
  protected:
    // The caches sit in front of the store, so they are dropped when the store is swapped;
    // otherwise values of an earlier test would show through.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Ads::Install(nullptr);
    }

    // The placements, started, with their first adverts loaded.
    AdMob* StartAdMob() {
        engine::GameObject* popupObject = engine::CreateUIObject("RetryPopUp");
        retryPopUp = popupObject->AddComponent<TwoButtonsPopUp>();
        retryMessage = engine::CreateUIObject("Message", &popupObject->GetTransform())
                           ->AddComponent<engine::Text>();
        retryPopUp->message = retryMessage;
        // Hidden once it is wired, so an active pop-up later means that AdMob opened it.
        popupObject->SetActive(false);

        auto* adMob = engine::CreateGameObject("AdMob")->AddComponent<AdMob>();
        adMob->retryPopUp = retryPopUp;
        RunFrames(3);
        return adMob;
    }
    // Replaces the unit's whole script. One with loads set to false has to be in place before
    // StartAdMob, or the first advert is already there.
    void Script(const std::string& unit, ScriptedAds::Outcome outcome, bool loads = true) {
        ScriptedAds::Script script;
        script.outcome = outcome;
        script.loads = loads;
        ads->SetScript(unit, script);
    }

    // A test that makes a new one must install it as well, or it would read the counts of an
    // object the game does not use.
    std::shared_ptr<ScriptedAds> ads;
    // This and retryMessage are set by StartAdMob and belong to the engine: after Engine::Reset
    // they are stale until StartAdMob runs again.
    TwoButtonsPopUp* retryPopUp = nullptr;
    engine::Text* retryMessage = nullptr;
};

TEST_F(AdMobTest, StartLoadsTheFourPlacementsAndADuplicateRemovesItself) {
    AdMob* adMob = StartAdMob();
    EXPECT_EQ(AdMob::singleton.Get(), adMob);
    for (const std::string& unit : {AdMob::BottlesAdUnitId(), AdMob::LifeAdUnitId(),
                                    AdMob::InterstitialAdUnitId(), AdMob::SecondChanceAdUnitId()}) {
        EXPECT_FALSE(unit.empty());
        EXPECT_EQ(ads->CountLoads(unit), 1) << unit;
    }
    EXPECT_TRUE(adMob->HasBottlesAd() && adMob->HasLifeAd() && adMob->HasInterstitial() &&
                adMob->HasSecondChanceAd());

    // Held in a Ref, which turns false when the component is destroyed; a raw pointer would dangle
    // here.
    engine::Ref<AdMob> duplicate(engine::CreateGameObject("Second")->AddComponent<AdMob>());
    RunFrames(2);
    EXPECT_FALSE(duplicate) << "the duplicate removed its own component";
    EXPECT_EQ(AdMob::singleton.Get(), adMob);
    EXPECT_EQ(ads->CountLoads(AdMob::InterstitialAdUnitId()), 1);
}

TEST_F(AdMobTest, InterstitialCadenceFromAFreshStore) {
    AdMob* adMob = StartAdMob();
    const std::string unit = AdMob::InterstitialAdUnitId();
    // State expected right after the call, before a frame runs. A fresh store starts the countdown
    // at 3, so the first calls leave 2, 1 and 0; reaching 0 loads the advert again, hence the
    // second load.
    struct Step {
        int expectedNextAd;
        int expectedLoads;
        int expectedShows;
    };
    // Calls 1 to 3 run at once and count down; the third reloads the advert.
    const Step firstThree[] = {{2, 1, 0}, {1, 1, 0}, {0, 2, 0}};
    int calls = 0;
    for (const Step& step : firstThree) {
        SCOPED_TRACE(calls + 1);
        int ran = 0;
        adMob->ShowInterstitialAd([&ran] { ++ran; });
        ++calls;
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), step.expectedNextAd);
        EXPECT_EQ(ads->CountLoads(unit), step.expectedLoads);
        EXPECT_EQ(ads->CountShows(unit), step.expectedShows);
        RunFrames(2);
    }

    // Call 4 shows; its callback waits for the advert to close.
    int ran = 0;
    adMob->ShowInterstitialAd([&ran] { ++ran; });
    EXPECT_EQ(ads->CountShows(unit), 1);
    EXPECT_EQ(ran, 0);
    // A showing sets a new countdown of 2 or 3. With 2, calls 5 and 6 count down to 0 and call 7
    // shows, a gap of 3; with 3, call 8 is the next to show, a gap of 4.
    const int next = CustomPlayerPrefs::GetNextAd();
    EXPECT_TRUE(next == 2 || next == 3) << next;
    RunFrames(2);
    EXPECT_EQ(ran, 1);

    // From then on every third or fourth call shows one.
    std::vector<int> showingCalls = {4};
    for (calls = 5; calls <= 40; ++calls) {
        const int before = ads->CountShows(unit);
        int count = 0;
        adMob->ShowInterstitialAd([&count] { ++count; });
        RunFrames(2);
        EXPECT_EQ(count, 1) << "call " << calls;
        if (ads->CountShows(unit) > before) showingCalls.push_back(calls);
    }
    // Even with gaps of 4 throughout, calls 4, 8 and so on to 40 make ten showings, so nine holds
    // for any draw and keeps the loop below from passing on an almost empty list.
    ASSERT_GE(showingCalls.size(), 9u);
    for (std::size_t i = 1; i < showingCalls.size(); ++i) {
        const int gap = showingCalls[i] - showingCalls[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "gap " << gap << " before call " << showingCalls[i];
    }
}

TEST_F(AdMobTest, ANegativeStoredCountShowsAtTheNextCall) {
    AdMob* adMob = StartAdMob();
    // A count below zero is due just as 0 is; it is not brought back up to 0 first.
    CustomPlayerPrefs::SetNextAd(-5);
    adMob->ShowInterstitialAd([] {});
    EXPECT_EQ(ads->CountShows(AdMob::InterstitialAdUnitId()), 1);
}

TEST_F(AdMobTest, TheInterstitialCallbackRunsExactlyOnceWhateverTheAdvertDoes) {
    struct Case {
        const char* name;
        bool loads;
        ScriptedAds::Outcome outcome;
    };
    const Case cases[] = {
        {"no advert loaded", false, ScriptedAds::Outcome::CloseWithoutReward},
        {"advert closes", true, ScriptedAds::Outcome::CloseWithoutReward},
        {"advert fails to show", true, ScriptedAds::Outcome::FailToShow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroys the last case's AdMob; while that singleton lives, a new component would remove
        // itself as a duplicate.
        engine::Engine::Reset();
        Script(AdMob::InterstitialAdUnitId(), c.outcome, c.loads);
        AdMob* adMob = StartAdMob();
        // Makes the next call a due one without going through the countdown.
        CustomPlayerPrefs::SetNextAd(0);

        int ran = 0;
        adMob->ShowInterstitialAd([&ran] { ++ran; });
        RunFrames(5);
        EXPECT_EQ(ran, 1);
        // The showing is spent: the next due call runs at once, still once.
        CustomPlayerPrefs::SetNextAd(0);
        int again = 0;
        adMob->ShowInterstitialAd([&again] { ++again; });
        RunFrames(5);
        EXPECT_EQ(again, 1);
        EXPECT_EQ(ran, 1);
    }
}

TEST_F(AdMobTest, MarketAdvertsPayOnceAndGiveBackTheTimeScaleTheyFound) {
    struct Case {
        const char* name;
        ScriptedAds::Outcome outcome;
        float scale;
        bool paid;
        bool retryOffered;
    };
    // The order of reward and closing must not matter. Skipping pays nothing and offers nothing; a
    // retry is offered when the advert could not be shown.
    const Case cases[] = {
        {"reward then closed, paused", ScriptedAds::Outcome::RewardThenClose, 0.0f, true, false},
        {"closed then reward, paused", ScriptedAds::Outcome::CloseThenReward, 0.0f, true, false},
        {"reward then closed, running", ScriptedAds::Outcome::RewardThenClose, 1.0f, true, false},
        {"skipped, paused", ScriptedAds::Outcome::CloseWithoutReward, 0.0f, false, false},
        {"failed, paused", ScriptedAds::Outcome::FailToShow, 0.0f, false, true},
    };
    for (const bool lifeAd : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(lifeAd ? "life: " : "bottles: ") + c.name);
            engine::Engine::Reset();
            // A new store for each case starts the write count at zero and drops the last case's
            // reward and stamp.
            auto store = std::make_shared<state_test::CountingStore>();
            engine::PlayerPrefs::Use(store);
            CustomPlayerPrefs::ResetCachesForTests();
            ads = std::make_shared<ScriptedAds>();
            engine::Ads::Install(ads);
            const std::string unit = lifeAd ? AdMob::LifeAdUnitId() : AdMob::BottlesAdUnitId();
            Script(unit, c.outcome);
            AdMob* adMob = StartAdMob();

            // Set just before the call, since this is the scale that has to come back; 0 is the
            // paused game.
            engine::Time::timeScale = c.scale;
            int callbacks = 0;
            if (lifeAd) {
                adMob->ShowLifeAd([&callbacks] { ++callbacks; });
            } else {
                adMob->ShowBottlesAd([&callbacks] { ++callbacks; });
            }
            // The advert covers the screen; whatever the game did meanwhile,
            // the scale it found comes back.
            engine::Time::timeScale = 0.5f;
            RunFrames(4);

            EXPECT_EQ(engine::Time::timeScale, c.scale);
            EXPECT_EQ(callbacks, c.paid ? 1 : 0);
            const std::string stamp = lifeAd ? CustomPlayerPrefs::GetCachedLastLifeAdTime()
                                             : CustomPlayerPrefs::GetCachedLastBottlesAdTime();
            EXPECT_EQ(stamp != "0", c.paid);
            // A paid life goes on top of the 5 the player starts with and gives 6; a paid bottles
            // advert gives 1000. The other balance is checked too, so a reward to the wrong one
            // fails.
            if (lifeAd) {
                EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.paid ? 6 : 5);
                EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 0);
            } else {
                EXPECT_EQ(CustomPlayerPrefs::GetBottles(), c.paid ? 1000 : 0);
                EXPECT_EQ(CustomPlayerPrefs::GetLives(), 5);
            }
            // The reward and its stamp reach the store in one write: a kill
            // between them cannot leave a reward that can be had again.
            EXPECT_EQ(store->applies, c.paid ? 1 : 0);
            EXPECT_EQ(retryPopUp->IsActive(), c.retryOffered);
            if (c.retryOffered) {
                EXPECT_EQ(retryMessage->GetText(), AdMob::RETRY_AD_MESSAGE);
            }
            // A closed advert is replaced by a fresh one.
            const bool closed = c.outcome != ScriptedAds::Outcome::FailToShow;
            // One load at the start and one after closing. A failed show loads nothing by itself;
            // that waits for the retry.
            EXPECT_EQ(ads->CountLoads(unit), closed ? 2 : 1);
        }
    }
}

// The level hands down what to do with the second chance's result; the
// adverts know nothing of the level.
TEST_F(AdMobTest, TheSecondChanceReportsToTheCallbacksItWasGiven) {
    struct Case {
        const char* name;
        ScriptedAds::Outcome outcome;
        bool loads;
        int earned;
        int failed;
    };
    // A skipped advert runs neither callback. One that did not load reports failure here, while a
    // market advert in the same state stays silent.
    const Case cases[] = {
        {"reward then closed", ScriptedAds::Outcome::RewardThenClose, true, 1, 0},
        {"closed then reward", ScriptedAds::Outcome::CloseThenReward, true, 1, 0},
        {"skipped", ScriptedAds::Outcome::CloseWithoutReward, true, 0, 0},
        {"failed to show", ScriptedAds::Outcome::FailToShow, true, 0, 1},
        {"never loaded", ScriptedAds::Outcome::RewardThenClose, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        Script(AdMob::SecondChanceAdUnitId(), c.outcome, c.loads);
        AdMob* adMob = StartAdMob();

        int earned = 0;
        int failed = 0;
        adMob->ShowSecondChanceAd([&earned] { ++earned; }, [&failed] { ++failed; });
        RunFrames(4);

        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(AdMobTest, AMarketAdvertThatIsNotLoadedDoesNothing) {
    // This script would pay if the advert were shown, so the zeros below come from the missing
    // load alone.
    Script(AdMob::BottlesAdUnitId(), ScriptedAds::Outcome::RewardThenClose, false);
    AdMob* adMob = StartAdMob();
    engine::Time::timeScale = 0.0f;
    int callbacks = 0;
    adMob->ShowBottlesAd([&callbacks] { ++callbacks; });
    RunFrames(3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 0);
    EXPECT_FALSE(retryPopUp->IsActive());
    EXPECT_EQ(ads->CountShows(AdMob::BottlesAdUnitId()), 0);
}

TEST_F(AdMobTest, RetryAfterAFailedShowLoadsAFreshAdvertAndShowsItWhenItArrives) {
    const std::string unit = AdMob::BottlesAdUnitId();
    Script(unit, ScriptedAds::Outcome::FailToShow);
    AdMob* adMob = StartAdMob();
    int callbacks = 0;
    adMob->ShowBottlesAd([&callbacks] { ++callbacks; });
    RunFrames(2);
    ASSERT_TRUE(retryPopUp->IsActive());

    // Swapped between the failure and the retry, so that the second advert can pay.
    Script(unit, ScriptedAds::Outcome::RewardThenClose);
    adMob->RetryWatchBottlesAd();
    RunFrames(5);
    // The failed attempt counts as a show, which makes two. The retry takes no callback: the one
    // given to ShowBottlesAd is kept through the failure and runs once the reward comes.
    EXPECT_EQ(ads->CountShows(unit), 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 1000);
}

}  // namespace
