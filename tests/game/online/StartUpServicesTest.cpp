/*
 * Runs the start-up and push code in the shipped scenes and judges it by the requests that reach
 * the test server, the counters of the services and the banner on screen. A scene test first sets
 * consent, the player id or a failure and then loads a scene, because loading is what starts the
 * sign-in chain. Push input is a file dropped into a folder and picked up at the next poll. Where
 * one step is under test, request counts are compared with a baseline taken before it. Two tests
 * need no scene: one reads player ids from a folder, the other parses message texts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/ServicePump.h"
#include "engine/platform/ServicesCore.h"
#include "engine/platform/ShareDialog.h"
#include "game/services/Notification.h"
#include "tests/game/online/KingdomFixture.h"

namespace online_test {
namespace {

using Json = nlohmann::ordered_json;

// The start-up chain and the push handlers in the shipped scenes.
class StartUpServicesTest : public KingdomFixture {
  protected:
    // The once-per-run flag is static and an earlier test may have used it up, so it is set back
    // here. The services go in before a test loads its first scene, as loading already calls them.
    void SetUp() override {
        KingdomFixture::SetUp();
        OncePerApplicationRun::firstTime = true;
        engine::GameServices::Install(gameServices);
        core = std::make_shared<engine::ServicesCore>();
        engine::ServicesCore::Install(core);
        social = std::make_shared<engine::RecordingShareDialog>();
        engine::ShareDialog::Install(social);
    }
    void TearDown() override {
        engine::ShareDialog::Install(nullptr);
        KingdomFixture::TearDown();
    }
    int Upserts() const { return CountRequests("POST", "/api/v1/players"); }
    void Drop(const std::string& name, const std::string& text) const {
        // The stream creates no folders, so this has to come first. The temporary stream closes at
        // the end of the next statement, which puts the whole text on disk before the caller
        // polls.
        std::filesystem::create_directories(push->GetFolder());
        std::ofstream(push->GetFolder() / name) << text;
    }
    // Past the next read of the push folder (once a second of real time).
    void PastAPoll() {
        driver.WaitRealtime(1.1);
        Settle();
    }
    // An empty result can also mean that no banner is up, which Banners() tells apart.
    std::string Banner() const {
        for (engine::GameObject* root : engine::detail::AllRootObjects())
            if (root->GetName() == "Notification" && root->IsActiveSelf())
                if (auto* banner = root->GetComponent<Notification>())
                    return banner->messageTMP.Get()->GetText();
        return "";
    }
    int Banners() const {
        int count = 0;
        for (engine::GameObject* root : engine::detail::AllRootObjects())
            if (root->GetName() == "Notification" && root->IsActiveSelf()) ++count;
        return count;
    }

    std::shared_ptr<engine::ServicesCore> core;
    std::shared_ptr<engine::RecordingShareDialog> social;
};

// On the levels map, whose start-up component is all that signs in.
TEST_F(StartUpServicesTest, TheChainRunsOncePerRunAndOnlyAfterConsent) {
    CustomPlayerPrefs::SetPlayerId("");
    driver.LoadScene("LevelsMenu");
    Settle();
    EXPECT_EQ(gameServices->GetAuthenticationCount(), 0) << "no consent: nothing starts";
    // The load without consent must not use up the flag, or the load after consent would start
    // nothing.
    EXPECT_TRUE(OncePerApplicationRun::firstTime);

    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("LevelsMenu");
    Settle();
    driver.RunFrames(3);
    Settle();
    EXPECT_EQ(core->GetEnvironmentName(), "production");
    EXPECT_EQ(social->GetInitializeCount(), 1);
    EXPECT_EQ(gameServices->GetAuthenticationCount(), 1);
    const std::string id = gameServices->GetLocalUser().id;
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), id) << "the sign-in stored the id";
    ASSERT_GE(Upserts(), 1);
    EXPECT_EQ(Json::parse(server->GetRequests().front().body)["id"], id);

    // Coming back to the map runs its start-up component anew, so the unchanged counts show that
    // the limit holds across scene loads.
    driver.LoadScene("StartMenu");
    driver.LoadScene("LevelsMenu");
    Settle();
    EXPECT_EQ(gameServices->GetAuthenticationCount(), 1) << "once per run";
    EXPECT_EQ(core->GetInitializeCount(), 1);
}

TEST_F(StartUpServicesTest, TheLocalPlayerIdIsMadeOnceAndKept) {
    engine::LocalGameServices first(caseFolder->GetPath());
    bool answered = false;
    first.Authenticate([&answered](bool success) { answered = success; });
    engine::ServicePump::Pump();
    EXPECT_TRUE(answered);
    // Two objects on one folder stand for two runs of the game: equal ids mean that the second
    // read what the first one wrote.
    engine::LocalGameServices again(caseFolder->GetPath());
    again.Authenticate(nullptr);
    EXPECT_EQ(again.GetLocalUser().id, first.GetLocalUser().id);
    EXPECT_FALSE(first.GetLocalUser().id.empty());

    std::ofstream(caseFolder->GetPath() / engine::LocalGameServices::PLAYER_ID_FILE) << "a/../b\n";
    engine::LocalGameServices broken(caseFolder->GetPath());
    broken.Authenticate(nullptr);
    EXPECT_NE(broken.GetLocalUser().id, "a/../b") << "a kept value that is not an id is replaced";
    // A backward search from position 0 can match at the very start and nowhere else, so 0 means
    // the new id begins with the prefix.
    EXPECT_EQ(broken.GetLocalUser().id.rfind("local-", 0), 0u);
}

TEST_F(StartUpServicesTest, AFailedSignInStoresNothingButStillSendsThePlayer) {
    CustomPlayerPrefs::SetPlayerId("kept");
    gameServices->SetFails(true);
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("LevelsMenu");
    Settle();
    driver.RunFrames(3);
    Settle();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), "kept");
    EXPECT_EQ(gameServices->GetAuthenticationCount(), 1);
    ASSERT_GE(Upserts(), 1) << "the sign-in's, and the new token's";
    // Parsing throws on a body that is not JSON, so the loop also demands that every request
    // carries a JSON body with an id.
    for (const auto& request : server->GetRequests())
        EXPECT_EQ(Json::parse(request.body)["id"], "kept");
}

TEST_F(StartUpServicesTest, ANewTokenIsSentOnceAndTheHandlersAreSubscribedOnce) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    // The line break is not part of the token: the stored value checked below is plain tok-1.
    Drop("token", "tok-1\n");
    driver.LoadScene("StartMenu");
    Settle();
    PastAPoll();
    // Repeats the set-up step on the live component; a second subscription would push the handler
    // counts above 1.
    for (int i = 0; i < 2; ++i) {
        OncePerApplicationRun::singleton.Get()->ConfigureGameCenter();
        Settle();
    }
    PastAPoll();
    EXPECT_EQ(push->GetTokenHandlerCount(), 1u);
    EXPECT_EQ(push->GetMessageHandlerCount(), 1u);
    EXPECT_EQ(CustomPlayerPrefs::GetFirebaseToken(), "tok-1");
    int withToken = 0;
    for (const auto& request : server->GetRequests())
        if (request.body.find(R"("firebaseToken":"tok-1")") != std::string::npos) ++withToken;
    // How many requests the chain itself made is left open, so this is the baseline: from here a
    // known token adds 0 and a new one adds 1.
    const int upserts = Upserts();
    EXPECT_GE(withToken, 1);

    Drop("token", "tok-1\n");
    PastAPoll();
    EXPECT_EQ(Upserts(), upserts) << "the same token: nothing sent";
    Drop("token", "tok-2\n");
    PastAPoll();
    EXPECT_EQ(Upserts(), upserts + 1);
    EXPECT_NE(server->GetRequests().back().body.find(R"("firebaseToken":"tok-2")"),
              std::string::npos);
}

TEST_F(StartUpServicesTest, APushMessageRefreshesTheMapAndShowsItsBannerAsPlainText) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    PutKingdom(Json::array({RegionJson(1)}));
    OpenMap();
    Settle();
    driver.RunFrames(3);
    Settle();
    // Messages are measured from here: 1.json and 4.json add one fetch each, 2.json and 3.json add
    // none, which gives the fetches + 2 further down.
    const int fetches = CountRequests("GET", "/kingdoms?");

    // The tags and the ampersand must come back character for character, neither escaped nor
    // stripped.
    Drop("1.json", R"({"data":{"levelUp":"2"},"notification":{"body":"<b>Up</b> & away"}})");
    PastAPoll();
    EXPECT_EQ(Banner(), "<b>Up</b> & away");
    EXPECT_EQ(CountRequests("GET", "/kingdoms?"), fetches + 1);
    EXPECT_FALSE(std::filesystem::exists(push->GetFolder() / "1.json")) << "taken once";

    Drop("2.json", R"({"data":{"x":"1"},"notification":{"body":"second"}})");
    Drop("3.json", R"({"data":{"y":"1"},"notification":{"body":"third"}})");
    PastAPoll();
    EXPECT_EQ(Banners(), 1) << "one banner; newer messages replace its text";
    EXPECT_EQ(Banner(), "third");
    driver.Wait(3.5);
    EXPECT_EQ(Banners(), 0) << "it closes 3 s after the last message";

    // Holds a refresh key, an attack key and a body at once. The refresh wins: the map is fetched
    // again and the body is not shown.
    Drop("4.json",
         R"({"data":{"refreshKingdom":"1","regionUnderAttack":"1"},"notification":{"body":"no"}})");
    PastAPoll();
    EXPECT_EQ(Banners(), 0) << "a refresh shows no banner";
    EXPECT_EQ(CountRequests("GET", "/kingdoms?"), fetches + 2);

    // One text is not JSON, the other has a number where a string is required. Both end up under a
    // .bad name and the scene stays as it was.
    Drop("5.json", "{not json");
    Drop("6.json", R"({"data":{"a":1}})");
    PastAPoll();
    EXPECT_TRUE(std::filesystem::exists(push->GetFolder() / "5.json.bad"));
    EXPECT_TRUE(std::filesystem::exists(push->GetFolder() / "6.json.bad"));
    EXPECT_EQ(driver.ActiveSceneName(), "KingdomMenu");
}

TEST_F(StartUpServicesTest, AnAttackMessageShowsItsBannerAndRechecksTheStartMenusBadge) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    driver.LoadScene("StartMenu");
    Settle();
    driver.RunFrames(3);
    Settle();
    const int checks = CountRequests("GET", "/is-under-attack");
    server->SetUnderAttack("me", true);
    Drop("1.json", R"({"data":{"regionUnderAttack":"3"},"notification":{"body":"Tom attacks!"}})");
    PastAPoll();
    EXPECT_EQ(Banner(), "Tom attacks!");
    EXPECT_EQ(CountRequests("GET", "/is-under-attack"), checks + 1);
    // Lets the first banner run out; otherwise it would still be counted below and hide what the
    // data-only message does.
    driver.Wait(3.5);
    Drop("2.json", R"({"data":{"regionUnderAttack":"3"}})");
    PastAPoll();
    EXPECT_EQ(Banners(), 0) << "a data-only message shows no banner";
    EXPECT_EQ(CountRequests("GET", "/is-under-attack"), checks + 2) << "but still re-checks";
}

TEST(PushMessageTest, FilesAreReadAsMessages) {
    struct Case {
        const char* text;
        bool readable;
        bool banner;
    };
    // A notification object counts as a banner even without a body, and a null one counts as
    // absent. The data has to be an object whose values are strings; an array or a null value
    // rejects the whole text, as does a body that is a number.
    const Case cases[] = {
        {R"({"data":{"k":"v"}})", true, false},
        {R"({"data":{"k":"v"},"notification":{"body":"hi"}})", true, true},
        {R"({"notification":{"title":"t"}})", true, true},
        {R"({"notification":null})", true, false},
        {R"({"data":[]})", false, false},
        {R"({"data":{"k":null}})", false, false},
        {R"({"notification":{"body":3}})", false, false},
        {"[]", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const auto message = engine::FolderPushMessaging::Parse(c.text);
        EXPECT_EQ(message.has_value(), c.readable) << c.text;
        if (message) {
            EXPECT_EQ(message->notificationBody.has_value(), c.banner) << c.text;
        }
    }
}

}  // namespace
}  // namespace online_test
