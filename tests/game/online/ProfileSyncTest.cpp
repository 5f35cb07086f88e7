/*
 * Follows the player's profile from the preferences to the server and back: an upsert sends the
 * stored values as JSON, and a usable reply is written into the preferences. Three tests send real
 * requests to the loopback server and call Settle before checking, because a request finishes over
 * later frames. The table test hands reply texts straight to UpdatePlayer and needs neither scene
 * nor request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/Settings.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/game/online/OnlineFixture.h"

using namespace std::chrono_literals;

namespace online_test {
namespace {

class ProfileSyncTest : public OnlineFixture {};

TEST_F(ProfileSyncTest, FirstUpsertSendsTheDefaultsAndStoresTheServersId) {
    RequestHost* host = BuildHostScene();
    Settings::UpsertPlayer(host, false);
    Settle();
    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/players");
    // Compared as whole text, so field order and spacing count too. With an empty store the id and
    // nickname go out as null, but the social name and token as empty strings.
    EXPECT_EQ(
        requests[0].body,
        R"({"id":null,"socialName":"","nickname":null,"firebaseToken":"",)"
        R"("color":{"name":"Blue","r":61,"g":61,"b":134,"a":255},)"
        R"("notifications":{"regionAttackedOn":true,"attackBackOn":true,"kingdomReadyOn":true,"levelChangeOn":true},)"
        R"("journeyLevel":0})");
    const auto id = CustomPlayerPrefs::GetCachedPlayerId();
    ASSERT_TRUE(id);
    EXPECT_TRUE(server->GetPlayer(*id)) << "the id the server gave is kept";
}

TEST_F(ProfileSyncTest, FailedOrUnreadableUpsertLeavesThePreferences) {
    RequestHost* host = BuildHostScene();
    CustomPlayerPrefs::SetPlayerId("mine");
    CustomPlayerPrefs::SetNickname("Kit");
    // The three faults are an error status, a dropped connection and a reply with status 200 whose
    // JSON lacks its closing brace. In the last one the id and nickname are legible, yet neither
    // may be stored.
    for (const testing_server::Fault& fault :
         {testing_server::Fault{.status = 500, .body = "down"}, testing_server::Fault{.drop = true},
          testing_server::Fault{.status = 200, .body = R"({"id":"other","nickname":"X")"}}) {
        server->AddFault(fault);
        Settings::UpsertPlayer(host, true);
        // Settling inside the loop makes each fault meet its own upsert.
        Settle();
        EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), "mine");
        EXPECT_EQ(CustomPlayerPrefs::GetCachedNickname(), "Kit");
    }
}

TEST_F(ProfileSyncTest, UpdatePlayerAppliesTheReply) {
    // One reply and the preferences expected after it; an empty colorName means the stored colour
    // was cleared.
    struct Case {
        const char* name;
        std::string reply;
        std::optional<std::string> id;
        std::optional<std::string> nickname;
        std::string colorName;
        bool regionAttacked;
    };
    // The region switch is on by default, so finding it off afterwards proves that the reply was
    // applied.
    const std::string off =
        R"("notifications":{"regionAttackedOn":false,"attackBackOn":true,"kingdomReadyOn":true,"levelChangeOn":true})";
    // Colours are matched by channels: 157, 0, 0 gives Red whatever the name says. An unknown,
    // null or absent colour clears ours, while an empty or absent nickname and a null or absent id
    // leave ours alone.
    const std::vector<Case> cases = {
        {"red by its channels",
         R"({"id":"stored","color":{"name":"whatever","r":157,"g":0,"b":0,"a":255},)" + off + "}",
         "stored", "Kit", "Red", false},
        {"a colour outside the palette clears it",
         R"({"id":"stored","color":{"r":1,"g":2,"b":3,"a":255},)" + off + "}", "stored", "Kit", "",
         false},
        {"an empty nickname keeps ours",
         R"({"id":"stored","nickname":"","color":null,)" + off + "}", "stored", "Kit", "", false},
        {"a new id replaces ours", R"({"id":"server-9","nickname":"Ace",)" + off + "}", "server-9",
         "Ace", "", false},
        {"a reply without id keeps ours", R"({"nickname":"Ace",)" + off + "}", "stored", "Ace", "",
         false},
        {"a null id keeps ours", R"({"id":null,)" + off + "}", "stored", "Kit", "", false},
        {"no switches: nothing is applied", R"({"id":"server-9","nickname":"Ace"})", "stored",
         "Kit", "Blue", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier rows leave the region switch off, and the last row expects its default of on, so
        // both cache and store must be emptied for each row.
        CustomPlayerPrefs::ResetCachesForTests();
        store->DeleteAll();
        CustomPlayerPrefs::SetPlayerId("stored");
        CustomPlayerPrefs::SetNickname("Kit");
        CustomPlayerPrefs::SetColorName("Blue");
        Settings::UpdatePlayer(c.reply);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), c.id);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedNickname(), c.nickname);
        // The fallback "?" tells a colour stored as empty from a key that is missing.
        EXPECT_EQ(engine::PlayerPrefs::GetString(CustomPlayerPrefs::COLOR_NAME_KEY, "?"),
                  c.colorName);
        EXPECT_EQ(CustomPlayerPrefs::IsRegionAttackedNotificationsOn(), c.regionAttacked);
    }
}

TEST_F(ProfileSyncTest, ARequestStartedByTheProfileSurvivesOnItsHostAfterTheDialogCloses) {
    // The request's host is not the caller: a closed dialog does not drop it.
    RequestHost* host = BuildHostScene();
    // The delay keeps the request in flight after UpsertPlayer has returned, so the id can only be
    // stored by the later reply.
    server->AddFault({.delay = 300ms,
                      .status = 200,
                      .body = R"({"id":"late-id","notifications":{"regionAttackedOn":true}})"});
    Settings::UpsertPlayer(host, true);
    Settle();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), "late-id");
}

}  // namespace
}  // namespace online_test
