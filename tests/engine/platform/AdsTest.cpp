/*
 * Pins down how the scripted advert service behaves, above all when its callbacks run. Loading and
 * showing only queue events; DeliverEvents hands them out, so the tests make a call, check that
 * nothing has happened yet, deliver, and then check the outcome. A script set for a unit before
 * the load decides whether it fills, after how many deliveries, and what showing it leads to.
 * Further tests cover adverts that are destroyed early or outlive their service, and the service
 * used when none is installed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace {

using engine::Advert;
using engine::ScriptedAds;

// The script, the load and the counters are all looked up by this id, so each test uses the same
// one throughout.
const std::string UNIT = "unit-under-test";

// Loads one advert of the unit and returns it once delivered.
std::shared_ptr<Advert> LoadNow(ScriptedAds& ads, bool rewarded = true) {
    std::shared_ptr<Advert> loaded;
    auto done = [&loaded](std::shared_ptr<Advert> advert, const std::optional<engine::AdError>&) {
        loaded = std::move(advert);
    };
    if (rewarded) {
        ads.LoadRewarded(UNIT, done);
    } else {
        ads.LoadInterstitial(UNIT, done);
    }
    for (int i = 0; i < 10 && !loaded; ++i) ads.DeliverEvents();
    return loaded;
}

// Guards callers against a callback that runs before the load call has returned.
TEST(ScriptedAdsTest, ALoadCompletesAtALaterDeliveryNeverInsideTheCall) {
    struct Case {
        const char* name;
        bool loads;
        // The number of the delivery at which the load completes, counted from 1.
        int loadFrames;
        bool expectAdvert;
    };
    const Case cases[] = {
        {"fills at the next delivery", true, 1, true},
        {"fills after three deliveries", true, 3, true},
        {"no fill", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAds ads;
        ScriptedAds::Script script;
        script.loads = c.loads;
        script.loadFrames = c.loadFrames;
        ads.SetScript(UNIT, script);

        int completions = 0;
        std::shared_ptr<Advert> advert;
        std::optional<engine::AdError> error;
        ads.LoadRewarded(UNIT,
                         [&](std::shared_ptr<Advert> a, const std::optional<engine::AdError>& e) {
                             ++completions;
                             advert = std::move(a);
                             error = e;
                         });
        EXPECT_EQ(completions, 0);
        // Delivers one time fewer than the script asks for. With loadFrames 3 that is two
        // deliveries with no completion, and the third one below completes the load; with 1 the
        // loop does not run.
        for (int i = 1; i < c.loadFrames; ++i) ads.DeliverEvents();
        EXPECT_EQ(completions, 0);
        ads.DeliverEvents();
        ASSERT_EQ(completions, 1);
        EXPECT_EQ(advert != nullptr, c.expectAdvert);
        // Exactly one of advert and error is set.
        EXPECT_EQ(error.has_value(), !c.expectAdvert);
        if (advert) {
            EXPECT_EQ(advert->GetUnitId(), UNIT);
            EXPECT_TRUE(advert->CanShowAd());
        }
        // A further delivery must not repeat the completion.
        ads.DeliverEvents();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(ads.CountLoads(UNIT), 1);
    }
}

// The order of reward and close differs between cases because a caller has to cope with both.
TEST(ScriptedAdsTest, ShowingDeliversTheScriptedEventsInOrderAtTheNextDelivery) {
    struct Case {
        ScriptedAds::Outcome outcome;
        // False gives an advert that loads but cannot be shown; showing it anyway ends in the
        // failed handler, whatever the outcome says.
        bool canShow;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {ScriptedAds::Outcome::RewardThenClose, true, {"reward", "closed"}},
        {ScriptedAds::Outcome::CloseThenReward, true, {"closed", "reward"}},
        {ScriptedAds::Outcome::CloseWithoutReward, true, {"closed"}},
        {ScriptedAds::Outcome::FailToShow, true, {"failed"}},
        {ScriptedAds::Outcome::RewardThenClose, false, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        ScriptedAds ads;
        ScriptedAds::Script script;
        script.outcome = c.outcome;
        script.canShow = c.canShow;
        script.reward = {"bottles", 1000.0};
        ads.SetScript(UNIT, script);
        std::shared_ptr<Advert> advert = LoadNow(ads);
        ASSERT_TRUE(advert);
        EXPECT_EQ(advert->CanShowAd(), c.canShow);

        std::vector<std::string> events;
        // Handlers go in before Show, and all of them append to one list, so the comparison covers
        // order as well as presence.
        advert->SetClosedHandler([&] { events.push_back("closed"); });
        advert->SetFailedHandler([&](const engine::AdError&) { events.push_back("failed"); });
        advert->Show([&](const engine::AdReward& reward) {
            EXPECT_EQ(reward.amount, 1000.0);
            events.push_back("reward");
        });
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(advert->CanShowAd());  // an advert shows once
        ads.DeliverEvents();
        EXPECT_EQ(events, c.expected);
        // The attempt counts as a show even when it failed.
        EXPECT_EQ(ads.CountShows(UNIT), 1);
    }
}

TEST(ScriptedAdsTest, AnInterstitialClosesWithoutReward) {
    ScriptedAds ads;
    std::shared_ptr<Advert> advert = LoadNow(ads, false);
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->GetKind(), Advert::Kind::Interstitial);
    int closed = 0;
    advert->SetClosedHandler([&] { ++closed; });
    // Show is called without a reward callback here, as an interstitial has nothing to grant.
    advert->Show();
    ads.DeliverEvents();
    EXPECT_EQ(closed, 1);
}

// The player has earned the reward by then, so losing it because the advert was replaced on
// closing would be wrong; the closed and failed handlers belong to the advert, the reward callback
// to the show.
TEST(ScriptedAdsTest, ADestroyedAdvertRaisesNoEventsButItsRewardStillArrives) {
    ScriptedAds ads;
    ScriptedAds::Script script;
    // Close has to come first, so that the advert is already destroyed when the reward is due.
    script.outcome = ScriptedAds::Outcome::CloseThenReward;
    ads.SetScript(UNIT, script);
    std::shared_ptr<Advert> advert = LoadNow(ads);
    ASSERT_TRUE(advert);

    int closed = 0, rewards = 0;
    // The closed handler replaces the advert, as a placement reloading does.
    advert->SetClosedHandler([&] {
        ++closed;
        // Destroys the advert and drops the test's pointer in the middle of a delivery that still
        // has the reward to hand out.
        advert->Destroy();
        advert.reset();
    });
    advert->Show([&](const engine::AdReward&) { ++rewards; });
    ads.DeliverEvents();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads.GetDestroyCount(), 1);

    std::shared_ptr<Advert> second = LoadNow(ads);
    int secondClosed = 0;
    second->SetClosedHandler([&] { ++secondClosed; });
    second->Show([](const engine::AdReward&) {});
    // This time the advert is destroyed between Show and the delivery, so its queued close must be
    // swallowed.
    second->Destroy();
    ads.DeliverEvents();
    EXPECT_EQ(secondClosed, 0);
    EXPECT_FALSE(second->CanShowAd());
}

// If new events joined the running delivery, a handler that loads again on each completion could
// keep DeliverEvents from ever returning.
TEST(ScriptedAdsTest, EventsPostedDuringADeliveryWaitForTheNextOne) {
    ScriptedAds ads;
    int completions = 0;
    ads.LoadInterstitial(UNIT, [&](std::shared_ptr<Advert>, const std::optional<engine::AdError>&) {
        ++completions;
        ads.LoadInterstitial(UNIT, [&](std::shared_ptr<Advert>,
                                       const std::optional<engine::AdError>&) { ++completions; });
    });
    ads.DeliverEvents();
    EXPECT_EQ(completions, 1);
    // The inner load is queued, not yet delivered.
    EXPECT_EQ(ads.GetPendingEventCount(), 1u);
    ads.DeliverEvents();
    EXPECT_EQ(completions, 2);
}

// The advert is shared with the caller, so its calls must still work once the service has gone out
// of scope.
TEST(ScriptedAdsTest, AnAdvertOutlivingItsServiceStaysQuiet) {
    std::shared_ptr<Advert> advert;
    {
        ScriptedAds ads;
        advert = LoadNow(ads);
    }
    ASSERT_TRUE(advert);
    // The callback fails the test if it is ever run.
    advert->Show([](const engine::AdReward&) { FAIL() << "no service delivers it"; });
    advert->Destroy();
}

TEST(AdsTest, CurrentIsAScriptedServiceUntilOneIsInstalled) {
    auto installed = std::make_shared<ScriptedAds>();
    engine::Ads::Install(installed);
    EXPECT_EQ(&engine::Ads::Current(), installed.get());
    engine::Ads::Install(nullptr);
    // The test still holds the installed service, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(&engine::Ads::Current(), installed.get());
    EXPECT_NE(dynamic_cast<ScriptedAds*>(&engine::Ads::Current()), nullptr);
}

}  // namespace
