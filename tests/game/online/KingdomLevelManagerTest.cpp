/*
 * Plays kingdom attacks through the map, the region dialog and the level scene, and checks what
 * reaches the server when a run is won, repeated, abandoned or cannot be delivered. StartRun
 * brings a test into the level and empties the request log, so later counts cover the run alone.
 * WinAt then ends the level at a chosen time, the test answers the popup, and Finishes picks the
 * results out of the log. The last test calls the time conversion directly, without scene or
 * server.
 */
#include <gtest/gtest.h>

#include "engine/platform/Ads.h"
#include "game/level/LevelManager.h"
#include "game/online/KingdomLevelManager.h"
#include "game/online/RegionModal.h"
#include "tests/game/online/KingdomFixture.h"

namespace online_test {
namespace {

using Json = nlohmann::ordered_json;
const std::string TWO = "Canvas/ModalsCanvas/TwoButtonsPopUp";
const std::string ONE = "Canvas/ModalsCanvas/OneButtonPopUp";

// A kingdom run started from the map as a player starts it.
class KingdomLevelManagerTest : public KingdomFixture {
  protected:
    // The region's own id must equal regionId, since the map object is found by a name built from
    // it: 3 gives "Region (3)".
    void StartRun(const Json& region, int regionId) {
        PutKingdom(Json::array({region}));
        OpenMap();
        Map()->SelectRegion("Region (" + std::to_string(regionId) + ")");
        driver.RunFrames(1);
        driver.Click("ModalsCanvas/RegionModal/Window/AttackButton");
        Settle();
        driver.RunFrames(3);
        ASSERT_NE(Manager(), nullptr) << driver.ActiveSceneName();
        // Drops the map's fetch and the start request, so that request 0 is the first one the run
        // itself sends.
        server->ClearRequests();
    }
    // Null when no level is loaded or the level is not a kingdom one, which is how tests tell that
    // the run has been left.
    static KingdomLevelManager* Manager() {
        return dynamic_cast<KingdomLevelManager*>(LevelManager::singleton.Get());
    }
    // The win as the level sees it, at a stopwatch time.
    static void WinAt(float seconds) {
        // The time must be set before Win is called, because the win takes its result from it:
        // 40.1 is later sent as 40100 ms.
        Manager()->timerSeconds = seconds;
        Manager()->Win();
    }
    // Frames whose simulated time never passes while a request is on its
    // way, so waits are measured in game time alone.
    static void SettledFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // One step is a sixtieth of a second, so 120 steps make two seconds of game time.
            engine::Engine::Frame(1.0f / 60.0f);
            server->WaitUntilIdle(std::chrono::seconds(5));
            // Zero-length frames let the client hand over its responses without moving the game's
            // timers.
            RunUntil([] {
                engine::Engine::Frame(0.0f);
                return engine::HttpClient::Current().GetActiveCount() == 0;
            });
        }
    }
    // Matches the attack back's finish as well as the plain one, but not the stop requests. The
    // entries are copies in the order of arrival.
    std::vector<testing_server::RecordedRequest> Finishes() const {
        std::vector<testing_server::RecordedRequest> found;
        for (const auto& request : server->GetRequests())
            if (request.target.find("/finish-attack") != std::string::npos)
                found.push_back(request);
        return found;
    }
};

TEST_F(KingdomLevelManagerTest, TheStopwatchCountsUpFromZero) {
    StartRun(RegionJson(3, "tom"), 3);
    EXPECT_EQ(Manager()->countDownDirection, 1);
    // Some frames have already run inside StartRun, so the start is only bounded by half a second
    // and the two seconds are measured from this reading.
    const float before = Manager()->timerSeconds;
    EXPECT_LT(before, 0.5f);
    driver.Wait(2.0);
    EXPECT_NEAR(Manager()->timerSeconds - before, 2.0f, 0.05f);
}

TEST_F(KingdomLevelManagerTest, TheFirstWinOffersASecondTryAndFinishingSendsItsTime) {
    StartRun(RegionJson(3, "tom"), 3);
    WinAt(40.1f);
    driver.RunFrames(2);
    EXPECT_TRUE(IsShown(TWO));
    EXPECT_EQ(
        driver.ReadText(TWO + "/Window/Message"),
        "Your time: 00:40.100\r\nWant a second chance? \r\n Watch an ad and keep your best time.");
    EXPECT_EQ(driver.ReadText(TWO + "/Window/CloseButton/Text"), "Finish Attack");
    // Showing the offer must not use it up: the flag is still false until the advert has been
    // chosen.
    EXPECT_FALSE(KingdomLevelManager::kingdomSecondChance);
    driver.Click(TWO + "/Window/CloseButton");
    Settle();
    driver.RunFrames(5);
    const auto finishes = Finishes();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].target, "/api/v1/kingdoms/k-1/regions/3/finish-attack");
    const Json body = Json::parse(finishes[0].body);
    EXPECT_EQ(body["attackerId"], "me");
    EXPECT_EQ(body["attackerRecordTime"], 40100);
    // The test does not fix which level the attack gets, so only the lower bound can be checked.
    EXPECT_GE(body["levelPlayed"].get<int>(), 1);
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu") << "accepted: back on the map";
}

TEST_F(KingdomLevelManagerTest, TheRewardedSecondTryKeepsTheBetterTime) {
    StartRun(RegionJson(3, "tom"), 3);
    WinAt(40.1f);
    driver.RunFrames(2);
    driver.Click(TWO + "/Window/OkButton");  // Watch Ad: the scripted advert pays
    // Waits for the reload, at most 20 frames. The old level still shows 40.1 and the new one
    // starts near zero; Manager() is tested first because it may be null between the two scenes.
    for (int i = 0; i < 20 && Manager() && Manager()->timerSeconds > 1.0f; ++i) driver.RunFrames(1);
    driver.RunFrames(5);
    ASSERT_NE(Manager(), nullptr);
    // The first time has to live in StaticDTO, since loading the level again replaces the manager
    // that measured it.
    EXPECT_FLOAT_EQ(StaticDTO::GetKingdomAttackTime(), 40.1f);
    EXPECT_LT(Manager()->timerSeconds, 1.0f) << "the level was loaded again";
    EXPECT_TRUE(Finishes().empty());

    // The second try is slower, so the smaller of 40.1 and 41.25 must be sent. It goes out without
    // another offer, as no button is clicked before the check.
    WinAt(41.25f);
    Settle();
    driver.RunFrames(2);
    EXPECT_EQ(Json::parse(Finishes().at(0).body)["attackerRecordTime"], 40100);
    const std::string message = driver.ReadText(ONE + "/Window/Message");
    EXPECT_EQ(message,
              "First try time: 00:40.100\r\nSecond try time: 00:41.250\r\nyour best time will be "
              "taken into account: 00:40.100");
    EXPECT_EQ(driver.ReadText(ONE + "/Window/OkButton/Text"), "Awesome");
}

TEST_F(KingdomLevelManagerTest, AFailedAdvertStillSendsTheFirstTry) {
    auto ads = std::make_shared<engine::ScriptedAds>();
    engine::ScriptedAds::Script failing;
    failing.loads = false;
    ads->SetDefaultScript(failing);
    // Installed before the run so that the advert requested from the popup is the one that does
    // not load.
    engine::Ads::Install(ads);
    StartRun(RegionJson(3, "tom"), 3);
    WinAt(52.3f);
    driver.RunFrames(2);
    driver.Click(TWO + "/Window/OkButton");
    driver.RunFrames(5);
    std::string shown;
    // The popup is looked up by its message, because the test does not rely on a fixed path for
    // it.
    for (const std::string& line : driver.TextLines())
        if (line.find("Failed to show ad") != std::string::npos) shown = line;
    ASSERT_FALSE(shown.empty()) << "the failed-advert popup";
    // Cuts the popup's path out of the line: it skips the nine characters in front and stops
    // before "/Window". The second argument is a length, hence the nine taken off the position
    // found.
    const std::string path = shown.substr(9, shown.find("/Window") - 9);
    EXPECT_EQ(driver.ReadText(path + "/Window/CloseButton/Text"), "Finish Attack");
    driver.Click(path + "/Window/CloseButton");
    Settle();
    driver.RunFrames(5);
    ASSERT_EQ(Finishes().size(), 1u);
    EXPECT_EQ(Json::parse(Finishes()[0].body)["attackerRecordTime"], 52300);
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
}

TEST_F(KingdomLevelManagerTest, AFailedFinishIsSentAgainAtOnceThenAfterTwoAndThreeSeconds) {
    StartRun(RegionJson(3, "tom"), 3);
    // With times at -1 the fault answers each send until ClearFaults, so the whole chain of
    // retries can be watched.
    server->AddFault({.method = "PATCH",
                      .pathPrefix = "/api/v1/kingdoms/k-1/regions/3/finish",
                      .status = 500,
                      .times = -1});
    WinAt(40.1f);
    SettledFrames(2);
    driver.Click(TWO + "/Window/CloseButton");
    SettledFrames(3);
    EXPECT_EQ(Finishes().size(), 2u) << "the first send and one at once";
    // Together with the three frames before, this makes 118 frames or 1.97 s, just short of the
    // two-second wait. The next ten bring it to 128, or 2.13 s, and the third send must be there.
    SettledFrames(115);
    EXPECT_EQ(Finishes().size(), 2u);
    SettledFrames(10);
    EXPECT_EQ(Finishes().size(), 3u) << "2 s later";
    // The three-second wait starts near frame 120 and so ends a little after frame 300. This stops
    // at 298, and the 15 frames that follow reach 313.
    SettledFrames(170);
    EXPECT_EQ(Finishes().size(), 3u);
    SettledFrames(15);
    EXPECT_EQ(Finishes().size(), 4u) << "3 s after that";
    EXPECT_TRUE(IsShown(TWO)) << "then the popup";
    EXPECT_EQ(driver.ReadText(TWO + "/Window/Message"),
              "Something went wrong! \r\n Please try again in a few seconds!");
    // Five seconds, longer than either wait, show that the automatic retries have ended.
    SettledFrames(300);
    EXPECT_EQ(Finishes().size(), 4u) << "nothing more until Retry";
    for (const auto& request : Finishes())
        EXPECT_EQ(Json::parse(request.body)["attackerRecordTime"], 40100) << "every send the same";

    // The fault has to go before Retry is clicked, so that the fifth send is accepted and the
    // level is left.
    server->ClearFaults();
    driver.Click(TWO + "/Window/OkButton");
    Settle();
    driver.RunFrames(5);
    EXPECT_EQ(Finishes().size(), 5u);
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
    EXPECT_EQ(Manager(), nullptr);
}

TEST_F(KingdomLevelManagerTest, ASettledAttackCountsAsAccepted) {
    // Both statuses must end the run after a single send, with no retry and no error popup in the
    // way. StartRun places the kingdom anew and clears the log on each pass, so the count of one
    // holds for both.
    for (const int status : {404, 409}) {
        SCOPED_TRACE(status);
        StartRun(RegionJson(3, "tom"), 3);
        server->AddFault({.method = "PATCH",
                          .pathPrefix = "/api/v1/kingdoms/k-1/regions/3/finish",
                          .status = status});
        WinAt(30.0f);
        driver.RunFrames(2);
        driver.Click(TWO + "/Window/CloseButton");
        Settle();
        driver.RunFrames(5);
        EXPECT_EQ(Finishes().size(), 1u);
        EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
    }
}

TEST_F(KingdomLevelManagerTest, LeavingWhileTheFinishIsOnItsWayKeepsTheResult) {
    // Unclaimed on purpose: an accepted finish then makes "me" the owner, which the server's
    // kingdom can prove at the end.
    StartRun(RegionJson(3), 3);
    // The delay keeps the request under way while the scene changes, and the 503 makes it fail
    // after the level is gone. The fault is used up by that send, so the repeat gets through.
    server->AddFault({.method = "PATCH",
                      .pathPrefix = "/api/v1/kingdoms/k-1/regions/3/finish",
                      .delay = std::chrono::milliseconds(300),
                      .status = 503});
    WinAt(30.0f);
    driver.RunFrames(2);
    driver.Click(TWO + "/Window/CloseButton");
    driver.LoadScene("KingdomMenu");
    Settle();
    driver.RunFrames(3);
    Settle();
    EXPECT_EQ(Finishes().size(), 2u) << "the failure was sent again from outside the level";
    const auto kingdom = server->GetKingdom(KINGDOM);
    ASSERT_TRUE(kingdom);
    EXPECT_EQ((*kingdom)["regions"][0]["ownerId"], "me") << "the unclaimed region is taken";
}

TEST_F(KingdomLevelManagerTest, QuittingSendsTheStopRequestAndLeaves) {
    StartRun(RegionJson(3, "tom"), 3);
    driver.Click("Canvas/PauseButton");
    driver.RunFrames(2);
    EXPECT_TRUE(IsShown("Canvas/ModalsCanvas/KingdomPauseMenu"));
    driver.Click("Canvas/ModalsCanvas/KingdomPauseMenu/Window/QuitButton");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ReadText(TWO + "/Window/Message"),
              "If you close the game now, you will lose the region. \r\n Are you sure?");
    // On this popup OkButton declines and CloseButton confirms. Declining must send nothing and
    // leave the pause menu usable for the second attempt.
    driver.Click(TWO + "/Window/OkButton");  // "No"
    driver.RunFrames(20);
    EXPECT_FALSE(IsShown(TWO));
    EXPECT_TRUE(server->GetRequests().empty());
    driver.Click("Canvas/ModalsCanvas/KingdomPauseMenu/Window/QuitButton");
    driver.RunFrames(2);
    driver.Click(TWO + "/Window/CloseButton");  // "Yes"
    Settle();
    driver.RunFrames(5);
    const auto requests = server->GetRequests();
    // The map may add its own fetch after the stop request, so the count is a minimum and the stop
    // is expected first.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/v1/kingdoms/k-1/regions/3/stop-attack");
    EXPECT_EQ(requests[0].body, R"({"attackerId":"me"})");
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
}

TEST_F(KingdomLevelManagerTest, AnAttackBackFastEnoughIsWonAtOnceAndAStopSendsAnEmptyBody) {
    // One hour lies well inside the 24 hours in which the owner can answer an attack.
    const std::string hourAgo = testing_server::KingdomStore::FormatTime(
        std::chrono::system_clock::now() - std::chrono::hours(1));
    StartRun(RegionJson(2, "me", AttackBy("tom", 40000, hourAgo)), 2);
    EXPECT_TRUE(StaticDTO::GetKingdomAttackBack());
    // Exactly the attacker's 40000 ms, the boundary between winning and losing.
    WinAt(40.0f);
    Settle();
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(TWO)) << "equal counts as won: no offer";
    ASSERT_EQ(Finishes().size(), 1u);
    // The body is compared as text, so the order of the keys matters here too.
    EXPECT_EQ(Finishes()[0].body, R"({"attackBackRecordTime":40000,"ownerId":"me"})");
    EXPECT_EQ(driver.ReadText(ONE + "/Window/Message"),
              "Your time: 00:40.000\r\nOpponent's time: 00:40.000");

    // The first half has already settled this attack, so the region is placed again with the
    // attack open.
    StartRun(RegionJson(2, "me", AttackBy("tom", 40000, hourAgo)), 2);
    driver.Click("Canvas/PauseButton");
    driver.Click("Canvas/ModalsCanvas/KingdomPauseMenu/Window/QuitButton");
    driver.RunFrames(2);
    driver.Click(TWO + "/Window/CloseButton");
    Settle();
    EXPECT_EQ(server->GetRequests().at(0).target,
              "/api/v1/kingdoms/k-1/regions/2/stop-attack-back");
    EXPECT_EQ(server->GetRequests().at(0).body, "{}");
}

TEST(KingdomMillisecondsTest, SecondsBecomeWholeMillisecondsThroughSinglePrecision) {
    // 40.1f is stored as about 40.0999985. Multiplied by 1000 in single precision it rounds to
    // 40100, whereas a double product of about 40099.998 cut to a whole number would give 40099.
    // Half a millisecond becomes 0, and 3900 s shows that times above an hour do not wrap.
    const std::pair<float, std::int64_t> cases[] = {{40.1f, 40100},  {52.3f, 52300},
                                                    {35.25f, 35250}, {0.0005f, 0},
                                                    {0.0f, 0},       {3900.0f, 3900000}};
    for (const auto& [seconds, milliseconds] : cases)
        EXPECT_EQ(KingdomLevelManager::ToMilliseconds(seconds), milliseconds) << seconds;
}

}  // namespace
}  // namespace online_test
