/*
 * Checks the kingdom map as the player meets it: the fetch, the colours and member list, the level
 * notice, the region dialog in its different states, and what its attack button sends and loads. A
 * test places a kingdom, opens the map, and then reads texts, colours and visibility from the
 * scene or requests from the server's log. Changes made on the server afterwards reach an open map
 * through StartToPopulateKingdom, which fetches again. Attack states depend on time, so their
 * timestamps are computed back from the current clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/ApplicationInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/online/HTTPUtils.h"
#include "game/online/PlayerInfo.h"
#include "game/online/Region.h"
#include "game/online/RegionModal.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LevelTypeEnum.h"
#include "game/ui/ThrowHearts.h"
#include "tests/game/online/KingdomFixture.h"
#include "tests/server/KingdomStore.h"

namespace online_test {
namespace {

using Json = nlohmann::ordered_json;
// On the map the popups are addressed from ModalsCanvas, while the level tests reach theirs
// through "Canvas/ModalsCanvas".
const std::string DIALOG = "ModalsCanvas/RegionModal";
const std::string WINDOW = DIALOG + "/Window";

// A moment before now in the server's time format, so that an attack's age stays the same whenever
// the test runs.
std::string Ago(std::chrono::seconds ago) {
    return testing_server::KingdomStore::FormatTime(std::chrono::system_clock::now() - ago);
}

// Looks at the first material of the first roof only. The region must have at least one roof,
// since front() on an empty list is undefined.
glm::vec4 RoofOf(const Region& region) {
    engine::MeshRenderer* roof = region.roofsMeshes.front().Get();
    return roof->GetMaterials().front()->GetColor();
}

class KingdomMenuTest : public KingdomFixture {};

TEST_F(KingdomMenuTest, TheFetchCarriesThePlayerIdAndTheAppVersionEncoded) {
    // A raw "&" would end the playerId parameter early, so the space, "&" and "/" have to arrive
    // as %20, %26 and %2F.
    CustomPlayerPrefs::SetPlayerId("me & you/1");
    // SetUp stored the player as "me", so the new id needs its own record on the server.
    PutPlayer("me & you/1", "odd", nullptr, nullptr);
    OpenMap();
    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/kingdoms?playerId=me%20%26%20you%2F1&appVersion=" +
                                      HTTPUtils::Escape(engine::ApplicationInfo::Version()));
    EXPECT_EQ(driver.ReadText("Canvas/Title"), "Kingdom 1") << "the new player got a seat";
}

TEST_F(KingdomMenuTest, RegionsTakeTheirOwnersColoursAndTheListShowsEveryMember) {
    Json regions = Json::array();
    // Region 1 is mine and under attack, 2 and 3 are tom's, 4 is molly's, and 5 to 12 stay
    // unclaimed.
    for (int id = 1; id <= 12; ++id) {
        Json owner = nullptr;
        if (id == 1) owner = "me";
        if (id == 2 || id == 3) owner = "tom";
        if (id == 4) owner = "molly";
        regions.push_back(RegionJson(
            id, owner, id == 1 ? AttackBy("tom", 35250, Ago(std::chrono::hours(1))) : nullptr));
    }
    PutKingdom(regions, 0);
    OpenMap();

    EXPECT_EQ(driver.ReadText("Canvas/Title"), "Purrshire");
    EXPECT_EQ(driver.ReadText("Canvas/Level"), "~ Kingdom 0 ~");
    // The scale falls from 11 at seven regions to 6 at twenty. Twelve regions are five of those
    // thirteen steps along, which gives 11 - 25/13, about 9.077.
    const float scale = 11.0f - 5.0f * 5.0f / 13.0f;
    // The loop runs on to 20 to prove that map objects without a region in the kingdom are hidden.
    for (int id = 1; id <= 20; ++id) {
        const std::string path = "LevelObjects/Region (" + std::to_string(id) + ")";
        EXPECT_EQ(IsShown(path), id <= 12) << path;
        if (id <= 12) {
            EXPECT_NEAR(driver.FindObject(path)->GetTransform().GetLocalScale().x, scale, 1e-4);
        }
    }
    Region& tomsRegion = *Map()->regionsMap.at(2).Get();
    // Colour channels arrive as 0 to 255 and are divided by 255, so red 157 becomes about 0.616.
    EXPECT_EQ(RoofOf(tomsRegion), glm::vec4(157.0f / 255.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(RoofOf(*Map()->regionsMap.at(4).Get()), glm::vec4(1.0f))
        << "a member without colour leaves the roofs as they were";
    EXPECT_EQ(RoofOf(*Map()->regionsMap.at(7).Get()), glm::vec4(1.0f)) << "unclaimed: white";

    struct Row {
        const char* name;
        const char* regions;
        bool warning;
    };
    // The player's own row reads "You", members follow in the kingdom's order, and the list is
    // filled up to numberOfPlayers, here three empty seats. A count of one takes the singular, and
    // the warning marks a member whose region is attacked.
    const Row rows[] = {{"You", "1 region", true},         {"Tom", "2 regions", false},
                        {"Molly", "1 region", false},      {"Wating for Player", "-", false},
                        {"Wating for Player", "-", false}, {"Wating for Player", "-", false}};
    for (int i = 0; i < 6; ++i) {
        const std::string row = "Canvas/Players/Player" + std::to_string(i);
        EXPECT_EQ(driver.ReadText(row + "/Name"), rows[i].name) << row;
        EXPECT_EQ(driver.ReadText(row + "/Regions"), rows[i].regions) << row;
        EXPECT_EQ(IsShown(row + "/AttackedWarning"), rows[i].warning) << row;
    }
    // The list treats a member without colour differently from the map: the house turns green,
    // while the roofs stay white.
    const auto house = [this](int row) {
        return driver.FindObject("Canvas/Players/Player" + std::to_string(row) + "/House")
            ->GetComponent<engine::Image>()
            ->GetColor();
    };
    EXPECT_EQ(house(2), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "no colour: green";
    EXPECT_EQ(house(4), glm::vec4(1.0f)) << "an empty seat: white";
}

TEST_F(KingdomMenuTest, ARiseOfTheLevelShowsTheNoticeAndHeartsOnce) {
    PutKingdom(Json::array({RegionJson(1)}), 0);
    OpenMap();
    EXPECT_FALSE(IsShown("ModalsCanvas/LevelUpModal")) << "level 0 as stored: no notice";
    ASSERT_TRUE(ThrowHearts::singleton);

    // The rise must happen after the first fetch has stored level 0, because the notice comes from
    // comparing the fetched level with the stored one.
    server->SetKingdomLevel(KINGDOM, 1);
    Map()->StartToPopulateKingdom(false);
    Settle();
    EXPECT_TRUE(IsShown("ModalsCanvas/LevelUpModal"));
    EXPECT_EQ(CustomPlayerPrefs::GetKingdomLevel(), 1);
    driver.WaitRealtime(1.0);
    // Counts the active children whose name starts with "Heart". Inactive ones are left out, so a
    // heart that is merely switched off counts as gone.
    const auto hearts = [this] {
        int count = 0;
        for (engine::Transform* child :
             driver.FindObject("ModalsCanvas")->GetTransform().GetChildren())
            if (child->GetGameObject().GetName().rfind("Heart", 0) == 0 &&
                child->GetGameObject().IsActiveSelf())
                ++count;
        return count;
    };
    EXPECT_GT(hearts(), 0) << "hearts rise over the modals";
    // With the second waited before, seven seconds have passed. The last hearts start at 3 s and
    // live 3 more, so the sky is empty from about 6 s.
    driver.WaitRealtime(6.0);
    EXPECT_FALSE(IsShown("ModalsCanvas/LevelUpModal")) << "the notice closes itself";
    EXPECT_EQ(hearts(), 0) << "the shower ends after 3 s and its hearts after 3 more";

    Map()->StartToPopulateKingdom(false);
    Settle();
    EXPECT_FALSE(IsShown("ModalsCanvas/LevelUpModal")) << "the same level: no second notice";
    // A fall must still be written to the stored level, although nothing is shown, since that
    // value is the base for the next comparison.
    server->SetKingdomLevel(KINGDOM, 0);
    Map()->StartToPopulateKingdom(false);
    Settle();
    EXPECT_FALSE(IsShown("ModalsCanvas/LevelUpModal")) << "a fall is stored silently";
    EXPECT_EQ(CustomPlayerPrefs::GetKingdomLevel(), 0);
}

// One state of a region as the server sends it, with the texts the dialog must show to "me" for
// it.
struct DialogCase {
    const char* what;
    Json region;
    bool battleStarted;
    const char* title;
    const char* text;
    const char* button;  // "" for none
    bool timer;
};

TEST_F(KingdomMenuTest, TheRegionDialogTellsEachState) {
    const std::string hourAgo = Ago(std::chrono::hours(1));
    // A finish time in year 1 marks an attack that is still being played. It gives no countdown,
    // and on my own region it does not even show as an attack.
    const std::string unfinished = "0001-01-01T00:00:00Z";
    // The cases vary who owns the region, who attacks it, whether the attack is finished and
    // whether the battle has started. The third shows that a battle not yet started outweighs the
    // rest: tom's region offers no attack there, while the same region in the last case does.
    const DialogCase cases[] = {
        {"mine, attacked and finished", RegionJson(1, "me", AttackBy("tom", 35250, hourAgo)), true,
         "Under Attack", "Your region is being attacked by Tom", "Attack Back", true},
        {"mine, attacker still playing", RegionJson(1, "me", AttackBy("tom", 0, unfinished)), true,
         "Under Control", "Awesome! \r\n You control this region", "", false},
        {"too few players", RegionJson(1, "tom"), false, "Not Enough Players",
         "The battle cannot start yet. A minimum of 6 players is required in the kingdom to begin.",
         "", false},
        {"unclaimed", RegionJson(1), true, "Neutral Region",
         "The region is neutral and not controlled by anyone", "Attack", false},
        {"unclaimed, I am attacking", RegionJson(1, nullptr, AttackBy("me", 0, unfinished)), true,
         "Neutral Region", "The region is neutral and not controlled by anyone", "Attack", false},
        {"unclaimed, attacked by another", RegionJson(1, nullptr, AttackBy("tom", 0, unfinished)),
         true, "Under Attack", "The region is unclaimed but Tom is attacking it right now.", "",
         false},
        {"another's, I finished my attack", RegionJson(1, "tom", AttackBy("me", 41000, hourAgo)),
         true, "Under Attack", "The region is owned by Tom but currently being attacked by You", "",
         true},
        {"another's, no attack", RegionJson(1, "tom"), true, "Under Control",
         "The region is controlled by Tom", "Attack", false},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is passed as a JSON boolean, so false is sent as a real value and not left out
        // as null would be.
        PutKingdom(Json::array({c.region}), 0, c.battleStarted);
        // Loading the scene again for each case fetches the new kingdom and gets rid of the dialog
        // of the case before.
        OpenMap();
        Map()->SelectRegion("Region (1)");
        driver.RunFrames(1);
        ASSERT_TRUE(IsShown(DIALOG));
        EXPECT_EQ(driver.ReadText(WINDOW + "/RegionName"), "Region 1");
        EXPECT_EQ(driver.ReadText(WINDOW + "/Status/TitleArea/StatusTitle"), c.title);
        EXPECT_EQ(driver.ReadText(WINDOW + "/Status/TextArea/StatusText"), c.text);
        EXPECT_EQ(driver.ReadText(WINDOW + "/AttackButton/Text"), c.button);
        EXPECT_EQ(IsShown(WINDOW + "/AttackBackTimer"), c.timer);
        if (c.timer) {
            // An hour into the 24-hour window a little less than 23 hours remain, so the hour
            // reads 22. The comparison stops after 29 characters because minutes and seconds
            // depend on how long the run takes.
            EXPECT_EQ(driver.ReadText(WINDOW + "/AttackBackTimer").substr(0, 29),
                      "Time left to attack back: 22:");
        }
    }
}

TEST_F(KingdomMenuTest, TheCountdownEndsWithTheWindow) {
    // The game's clock stands still until Advance is called, so the countdown cannot run out while
    // the map is loading.
    auto clock = std::make_shared<engine::ManualClock>(std::chrono::system_clock::now());
    engine::Clock::Install(clock);
    // The finish is cut to whole seconds and lies 24 h less 2 s back. The lost fraction shortens
    // the time left: with the clock at .4 of a second 1.6 s remain, which shows as 00:00:01, so
    // both readings are accepted below.
    const std::string finished = testing_server::KingdomStore::FormatTime(
        std::chrono::time_point_cast<std::chrono::seconds>(clock->UtcNow()) -
        std::chrono::seconds(24 * 3600 - 2));
    PutKingdom(Json::array({RegionJson(1, "me", AttackBy("tom", 35250, finished))}));
    // The server's own clock runs on: an hour behind, it cannot settle the
    // window before the map has read it, however slow the run.
    server->AdvanceClock(std::chrono::seconds(-3600));
    OpenMap();
    Map()->SelectRegion("Region (1)");
    driver.RunFrames(1);
    const std::string text = driver.ReadText(WINDOW + "/AttackBackTimer");
    EXPECT_TRUE(text == "Time left to attack back: 00:00:02" ||
                text == "Time left to attack back: 00:00:01")
        << text;
    // 2.1 s exceeds the at most two seconds left, so the timer must be hidden by the next frame.
    clock->Advance(std::chrono::milliseconds(2100));
    driver.RunFrames(1);
    EXPECT_FALSE(IsShown(WINDOW + "/AttackBackTimer"));
    // 12307.9 s loses its fraction and becomes 03:25:07. Hours are not turned into days, so 100
    // hours simply take a third digit.
    EXPECT_EQ(RegionModal::CountdownText(3 * 3600 + 25 * 60 + 7.9),
              "Time left to attack back: 03:25:07");
    EXPECT_EQ(RegionModal::CountdownText(100 * 3600), "Time left to attack back: 100:00:00");
}

TEST_F(KingdomMenuTest, ATapOpensTheDialogButADragEndingOverARegionDoesNot) {
    PutKingdom(Json::array({RegionJson(7, "tom")}));
    OpenMap();
    const glm::vec3 at = driver.FindObject("LevelObjects/Region (7)")->GetTransform().GetPosition();
    // Aims one unit above the region's origin, and the same point is used for the drag's end and
    // for the tap.
    const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(at + glm::vec3(0, 1, 0));
    driver.Drag(screen.x - 300.0f, screen.y, screen.x, screen.y, 0.3);
    driver.RunFrames(20);
    EXPECT_FALSE(IsShown(DIALOG)) << "the drag moved the map";
    // The drag has moved the view, so the old screen position no longer lies on the region and the
    // point has to be projected again.
    const glm::vec3 moved = engine::Camera::Main()->WorldToScreenPoint(at + glm::vec3(0, 1, 0));
    driver.TapScreen(moved.x, moved.y);
    EXPECT_TRUE(IsShown(DIALOG));
    EXPECT_EQ(driver.ReadText(WINDOW + "/Status/TextArea/StatusText"),
              "The region is controlled by Tom");
    EXPECT_FALSE(IsShown("Canvas/Hand")) << "a tap hides the hint";
    driver.TapScreen(moved.x, moved.y);
    EXPECT_TRUE(IsShown(DIALOG)) << "with a dialog open a tap on the map does nothing";
}

TEST_F(KingdomMenuTest, NothingIsReadFromAKingdomThatHasNotArrived) {
    // The fault stays on until ClearFaults, so no fetch can bring the kingdom before the retry
    // button is used.
    server->AddFault(
        {.method = "GET", .pathPrefix = "/api/v1/kingdoms", .status = 500, .times = -1});
    PutKingdom(Json::array({RegionJson(1)}));
    OpenMap();
    EXPECT_TRUE(IsShown("ModalsCanvas/NoInternetModal"));
    // Without a kingdom there is no region data to show, so selecting must do nothing rather than
    // open an empty dialog.
    Map()->SelectRegion("Region (1)");
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown(DIALOG));
    server->ClearFaults();
    driver.Click("ModalsCanvas/NoInternetModal/Window/RetryButton");
    Settle();
    // The frames between the two Settle calls give a fetch that starts some frames after the click
    // the chance to begin, and the second call then waits for it.
    driver.RunFrames(30);
    Settle();
    EXPECT_TRUE(IsShown("LevelObjects/Region (1)")) << "the retry fetched the kingdom";
}

TEST_F(KingdomMenuTest, AnAcceptedAttackLoadsAKingdomLevel) {
    PutKingdom(Json::array({RegionJson(3, "tom")}));
    OpenMap();
    Map()->SelectRegion("Region (3)");
    driver.RunFrames(1);
    driver.Click(WINDOW + "/AttackButton");
    Settle();
    driver.RunFrames(2);
    // The level for a plain attack is not fixed by the test, so any scene named "Level (" with a
    // number will do.
    EXPECT_NE(driver.ActiveSceneName().find("Level ("), std::string::npos)
        << driver.ActiveSceneName();
    // The level scene knows its attack only through these static values, so they have to be in
    // place once it is loaded.
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::KINGDOM);
    EXPECT_EQ(StaticDTO::GetAttackKingdomId(), KINGDOM);
    EXPECT_EQ(StaticDTO::GetAttackRegionId(), 3);
    EXPECT_FALSE(StaticDTO::GetKingdomAttackBack());
    const auto requests = server->GetRequests();
    // The start request must be the last one in the log, as loading the level adds none of its
    // own.
    EXPECT_EQ(requests.back().target, "/api/v1/kingdoms/k-1/regions/3/start-attack");
    EXPECT_EQ(requests.back().body, R"({"attackerId":"me"})");
}

TEST_F(KingdomMenuTest, AnAttackBackStoresTheTimeToBeatAndPlaysTheAttackersLevel) {
    PutKingdom(
        Json::array({RegionJson(2, "me", AttackBy("tom", 35250, Ago(std::chrono::hours(2))))}));
    OpenMap();
    Map()->SelectRegion("Region (2)");
    driver.RunFrames(1);
    driver.Click(WINDOW + "/AttackButton");
    Settle();
    driver.RunFrames(2);
    // The level comes from the attack's levelPlayed, which AttackBy sets to 4, so both players
    // race on the same one.
    EXPECT_EQ(driver.ActiveSceneName(), "Level (4)");
    EXPECT_TRUE(StaticDTO::GetKingdomAttackBack());
    // The attacker's 35250 ms are kept as 35.25 s, the unit of the level's stopwatch.
    EXPECT_FLOAT_EQ(StaticDTO::GetKingdomBestAttackerTime(), 35.25f);
    EXPECT_EQ(server->GetRequests().back().body, R"({"ownerId":"me"})");
}

// The server's answer to an attack and what follows from it. The last field tells whether the
// refusal itself fetches the kingdom again, before the popup is closed.
struct RefusalCase {
    int status;
    const char* body;
    const char* shown;
    bool reloads;
};

TEST_F(KingdomMenuTest, ARefusedAttackExplainsAndReloadsTheKingdom) {
    const RefusalCase cases[] = {
        {409, R"({"code":409,"message":"<b>Taken</b> & gone \n"})", "<b>Taken</b> & gone \n", true},
        {404, R"({"code":404,"message":"x"})", "Something went wrong! Try again later!", true},
        {500, "", "Something went wrong! Try again later!", false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.status);
        // The fault of the case before has to be removed before the next map is opened and
        // attacked.
        server->ClearFaults();
        PutKingdom(Json::array({RegionJson(3, "tom")}));
        OpenMap();
        Map()->SelectRegion("Region (3)");
        driver.RunFrames(1);
        // Limited to PATCH, so the attack is refused while the fetches counted below still
        // succeed.
        server->AddFault({.method = "PATCH", .status = c.status, .body = c.body});
        // The log is not cleared between cases, so fetches are counted from this point on.
        const int fetches = CountRequests("GET", "/kingdoms?");
        driver.Click(WINDOW + "/AttackButton");
        Settle();
        driver.RunFrames(30);
        Settle();
        EXPECT_EQ(driver.ReadText("ModalsCanvas/OneButtonPopUp/Window/Message"), c.shown)
            << "the server's message as it came";
        EXPECT_EQ(CountRequests("GET", "/kingdoms?") - fetches, c.reloads ? 1 : 0);
        EXPECT_FALSE(IsShown(DIALOG));
        EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
        driver.Click("ModalsCanvas/OneButtonPopUp/Window/OkButton");
        Settle();
        // For 409 and 404 the refusal and the OK button fetch once each, which makes 2. For 500
        // the OK button alone does, which makes 1.
        EXPECT_EQ(CountRequests("GET", "/kingdoms?") - fetches, c.reloads ? 2 : 1)
            << "the popup's OK fetches once more";
    }
}

TEST(KingdomMenuScaleTest, TheRegionScaleFollowsTheirNumber) {
    // Up to 7 regions the scale stays at 11 and from 20 on at 6. In between each region takes off
    // 5/13: 8 gives 11 - 5/13 = 10.615385, and 19 gives 11 - 60/13 = 6.384615.
    const std::pair<int, float> cases[] = {{0, 11.0f},      {7, 11.0f}, {8, 10.615385f},
                                           {19, 6.384615f}, {20, 6.0f}, {40, 6.0f}};
    for (const auto& [count, scale] : cases)
        EXPECT_NEAR(KingdomMenu::GetInterpolatedScale(count), scale, 1e-5) << count;
}

}  // namespace
}  // namespace online_test
