/*
 * Runs the shipped start menu against a test server on the same machine. The tests prepare
 * preferences and server answers first, because the menu decides on its consent dialog and asks
 * about attacks as the scene loads. They then press buttons by their path in the scene and read
 * the result from the visible objects, the active scene, StaticDTO, the stored preferences or the
 * requests the server recorded. Settle gives pending requests time to finish, so it comes before a
 * check on what was sent or answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/menus/Settings.h"
#include "game/menus/StartMenu.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "tests/game/online/OnlineFixture.h"

namespace online_test {
namespace {

// The shipped start menu, against the loopback test server.
class StartMenuTest : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        content::RegisterGameScenes();
    }
    void TearDown() override {
        // The resolution and the StaticDTO values are static and would outlast the test, so they
        // are put back here.
        engine::Screen::Reset();
        StaticDTO::ResetForTests();
        OnlineFixture::TearDown();
    }
    bool IsShown(const std::string& path) const {
        engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }
    StartMenu* Menu() const { return StartMenu::singleton.Get(); }
    // A player the server knows, as a sign-in and a first save leave it.
    std::string KnownPlayer() {
        // The scene only serves as host for the request; the caller loads the start menu
        // afterwards.
        RequestHost* host = BuildHostScene(false);
        CustomPlayerPrefs::SetNickname("Whiskers");
        Settings::UpsertPlayer(host, false);
        // The id comes with the server's answer, so it can be read only after the request has
        // finished.
        Settle();
        const auto id = CustomPlayerPrefs::GetCachedPlayerId();
        EXPECT_TRUE(id);
        // Forgets the requests made here, so that a test counts just those of the menu.
        server->ClearRequests();
        return id.value_or("");
    }
    std::string Prefs(const std::string& key) const {
        // The quotes are part of the search, so a key that is the beginning of a longer one does
        // not match it. A key that was never written gives an empty string.
        for (const std::string& line : driver.PrefLines())
            if (line.find("\"" + key + "\"") != std::string::npos) return line;
        return "";
    }

    engine::TestDriver driver;
};

TEST_F(StartMenuTest, FirstLaunchAsksForConsentAndSendsNothing) {
    driver.LoadScene("StartMenu");
    driver.RunFrames(2);
    EXPECT_TRUE(IsShown("Canvas/PrivacyPolicy")) << "the consent gate is open at once";
    EXPECT_FALSE(IsShown("Canvas/Terms"));
    // Time for a request to arrive if the menu had sent one; without it the empty list would prove
    // little.
    Settle();
    EXPECT_TRUE(server->GetRequests().empty()) << "no player yet: nothing to ask the server";
    EXPECT_FALSE(IsShown("Canvas/KingdomButton/RegionAttackNotification"));
    EXPECT_FALSE(CustomPlayerPrefs::GetCachedPlayerId());

    // The scene is loaded anew, since the consent is looked up at the load.
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    driver.RunFrames(2);
    EXPECT_FALSE(IsShown("Canvas/PrivacyPolicy")) << "consent is asked once";
}

TEST_F(StartMenuTest, AcceptingWithTheTermsOpenClosesBoth) {
    driver.LoadScene("StartMenu");
    driver.Click("Canvas/PrivacyPolicy/Window/TermsButton");
    driver.WaitRealtime(0.5);
    ASSERT_TRUE(IsShown("Canvas/Terms"));
    driver.Click("Canvas/PrivacyPolicy/Window/AcceptButton");
    driver.WaitRealtime(1.0);
    EXPECT_FALSE(IsShown("Canvas/PrivacyPolicy"));
    EXPECT_FALSE(IsShown("Canvas/Terms"));
    EXPECT_TRUE(CustomPlayerPrefs::IsPrivacyPolicyAccepted());
    EXPECT_FALSE(engine::Engine::IsQuitRequested());
    // The dialogs open again from their buttons, the game goes on.
    driver.Click("Canvas/PrivacyButton");
    driver.WaitRealtime(0.5);
    EXPECT_TRUE(IsShown("Canvas/PrivacyPolicy"));
}

TEST_F(StartMenuTest, DecliningStoresZeroAndQuits) {
    driver.LoadScene("StartMenu");
    driver.Click("Canvas/PrivacyPolicy/Window/DeclineButton");
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
    // Looks at the stored line itself: a key that was never written gives an empty line and fails
    // here, so declining has to leave a 0 behind.
    EXPECT_NE(Prefs(CustomPlayerPrefs::privacyPolicyAcceptedKey).find("\"value\":0"),
              std::string::npos)
        << Prefs(CustomPlayerPrefs::privacyPolicyAcceptedKey);
}

TEST_F(StartMenuTest, TheDuelButtonShowsTheDifficultiesInPlaceOfTheModes) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    const char* modes[] = {"Canvas/JourneyButton", "Canvas/DuelButton", "Canvas/KingdomButton",
                           "Canvas/QuitButton"};
    const char* choice[] = {"Canvas/EasyButton", "Canvas/MediumButton", "Canvas/HardButton",
                            "Canvas/BackButton"};
    // Checks both groups each time, so a button left over from the other group is noticed.
    auto expectShown = [&](bool duel) {
        for (const char* path : modes) EXPECT_EQ(IsShown(path), !duel) << path;
        for (const char* path : choice) EXPECT_EQ(IsShown(path), duel) << path;
    };
    expectShown(false);
    driver.Click("Canvas/DuelButton");
    expectShown(true);
    // Called directly, because the duel button is hidden by now and could not be pressed.
    Menu()->PlayDuel();  // a second press changes nothing
    expectShown(true);
    driver.Click("Canvas/BackButton");
    expectShown(false);
    EXPECT_TRUE(IsShown("Canvas/SettingsButton")) << "not one of the switched buttons";

    driver.Click("Canvas/DuelButton");
    driver.Click("Canvas/HardButton");
    driver.RunFrames(2);
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::DUEL);
    EXPECT_EQ(StaticDTO::GetDifficulty(), "hard");
    // Any level will do: the check wants a level scene and leaves its number open.
    EXPECT_NE(driver.ActiveSceneName().find("Level ("), std::string::npos)
        << driver.ActiveSceneName();
}

TEST_F(StartMenuTest, TheModeButtonsLeadToTheirScenes) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    driver.Click("Canvas/KingdomButton");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
    // The click before has left the start menu, so it is loaded again for the next button.
    driver.LoadScene("StartMenu");
    // Starts from the other type, so that JOURNEY below can only come from the button.
    StaticDTO::SetLevelType(LevelTypeEnum::DUEL);
    driver.Click("Canvas/JourneyButton");
    driver.RunFrames(2);
    EXPECT_EQ(driver.ActiveSceneName(), "LevelsMenu");
    EXPECT_EQ(StaticDTO::GetLevelType(), LevelTypeEnum::JOURNEY);
    driver.LoadScene("StartMenu");
    driver.Click("Canvas/QuitButton");
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
}

TEST_F(StartMenuTest, TheCatWalksFromCornerToCornerTurningOnceAtEach) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    driver.RunFrames(1);
    StartMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    engine::Transform& cat = menu->cat->GetTransform();
    EXPECT_GT(cat.GetForward().x, 0.5f) << "it sets off to the right";
    // A corner at 10 makes the cat turn at 8 on either side. With the start at 0, this gives the
    // test distances that do not depend on the screen.
    menu->cornerPosition.x = 10.0f;
    cat.SetPosition({0.0f, cat.GetPosition().y, cat.GetPosition().z});

    float low = 0.0f, high = 0.0f;
    int turns = 0;
    float direction = menu->catMoveMotionX;
    // 1800 frames of 1/60 s. At one unit a second the cat reaches 8 after 8 s and -8 after 24 s,
    // and ends near -2, well away from a third turn.
    for (int frame = 0; frame < 60 * 30; ++frame) {  // 30 s: 8 right, 16 left, 6 right
        driver.RunFrames(1);
        const float x = cat.GetPosition().x;
        low = std::min(low, x);
        high = std::max(high, x);
        // A change of the motion's value marks a turn. A cat that flipped back and forth at an end
        // would be counted more than twice.
        if (menu->catMoveMotionX != direction) {
            ++turns;
            direction = menu->catMoveMotionX;
            // One frame moves the cat by about 0.017 units, so 0.05 leaves room for overshooting
            // the end by a frame or two.
            EXPECT_NEAR(std::abs(x), 8.0f, 0.05f) << "turns only at the ends";
            EXPECT_EQ(cat.GetForward().x > 0.0f, direction > 0.0f) << "faces its way";
        }
    }
    EXPECT_NEAR(high, 8.0f, 0.05f);
    EXPECT_NEAR(low, -8.0f, 0.05f);
    EXPECT_EQ(turns, 2) << "one turn at each end";
}

TEST_F(StartMenuTest, TheCatsFloorIsHalfTheScreenWide) {
    // Set before the scene loads, which is when the floor gets its size. The odd width shows the
    // rounding: half of 1081 is 540.5 and the floor is 540 wide.
    engine::Screen::SetResolution(1081, 600);
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    driver.RunFrames(1);
    const glm::vec3 size = Menu()->catFloorCollider->GetSize();
    EXPECT_EQ(size, glm::vec3(540.0f, 2.0f, 100.0f));
    const glm::vec3 start = Menu()->cat->GetTransform().GetLocalPosition();
    EXPECT_FLOAT_EQ(start.y, 300.0f) << "half the screen's height up the stage";
    EXPECT_NEAR(start.z, -25.0f, 0.01f);
}

TEST_F(StartMenuTest, TheBadgeFollowsTheServersAnswer) {
    const std::string id = KnownPlayer();
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    const std::string badge = "Canvas/KingdomButton/RegionAttackNotification";
    struct Case {
        const char* name;
        int faultStatus;  // 0: the server's own answer
        const char* faultBody;
        bool attacked;
        bool shown;
    };
    // In the last two cases the server's own state says the opposite of the expected badge, so the
    // result must come from the prepared answer. An error leaves the badge hidden as a fresh scene
    // has it, and blanks or capitals around a true do not matter.
    const Case cases[] = {
        {"attacked", 0, "", true, true},
        {"not attacked", 0, "", false, false},
        {"server error", 500, R"({"code":500})", true, false},
        {"upper case with blanks", 200, " TRUE\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->SetUnderAttack(id, c.attacked);
        // A prepared fault is used up by one request, so the 500 of the third case does not reach
        // the fourth.
        if (c.faultStatus != 0) {
            testing_server::Fault fault;
            fault.pathPrefix = "/api/v1/players/" + id;
            fault.status = c.faultStatus;
            fault.body = c.faultBody;
            server->AddFault(fault);
        }
        server->ClearRequests();
        driver.LoadScene("StartMenu");
        Settle();
        const auto requests = server->GetRequests();
        // One load asks exactly once.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].target, "/api/v1/players/" + id + "/is-under-attack");
        EXPECT_EQ(IsShown(badge), c.shown);
    }
}

TEST_F(StartMenuTest, AnAnswerThatIsNoBooleanLeavesTheBadge) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    StartMenu* menu = Menu();
    // Switched on first, so that "yes" leaving the badge alone can be told from "yes" switching it
    // off.
    menu->KingdomCheckSuccess("true");
    EXPECT_TRUE(menu->regionAttackNotification->IsActiveSelf());
    menu->KingdomCheckSuccess("yes");
    EXPECT_TRUE(menu->regionAttackNotification->IsActiveSelf());
    menu->KingdomCheckSuccess(" False ");
    EXPECT_FALSE(menu->regionAttackNotification->IsActiveSelf());
}

}  // namespace
}  // namespace online_test
