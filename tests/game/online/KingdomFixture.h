/*
 * Sets up the player, two further members and, on request, a kingdom on the test server, then
 * drives the map scene against them. SetUp runs the base first and then fills the shared server
 * and the static player state. A test calls PutKingdom, built from RegionJson and AttackBy, before
 * OpenMap, because the map fetches its kingdom as the scene opens. IsShown and CountRequests then
 * read back the screen and the server's log.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "game/online/KingdomMenu.h"
#include "game/state/StaticDTO.h"
#include "tests/game/online/OnlineFixture.h"

namespace online_test {

// The shipped kingdom map against the test server, for a player "me" who
// has seen the tour. Members "tom" (red) and "molly" (no colour) are on the
// server; each test places the kingdom it needs.
class KingdomFixture : public OnlineFixture {
  protected:
    using Json = nlohmann::ordered_json;
    static inline const std::string KINGDOM = "k-1";

    void SetUp() override {
        OnlineFixture::SetUp();
        // StaticDTO is static state that outlives a test, so values left by an earlier one are
        // cleared before a scene can read them.
        StaticDTO::ResetForTests();
        content::RegisterGameScenes();
        CustomPlayerPrefs::SetPlayerId("me");
        CustomPlayerPrefs::SetKingdomTutorialWatched();
        PutPlayer("me", "me_social", "", nullptr);
        PutPlayer("tom", "tom_social", "Tom",
                  Json{{"name", "Red"}, {"r", 157}, {"g", 0}, {"b", 0}, {"a", 255}});
        // With a null nickname the member list falls back to the social name, here "Molly", while
        // tom appears under his nickname.
        PutPlayer("molly", "Molly", nullptr, nullptr);
    }

    static void PutPlayer(const std::string& id, const std::string& social, const Json& nickname,
                          const Json& color) {
        server->PutPlayer({{"id", id},
                           {"socialName", social},
                           {"nickname", nickname},
                           {"color", color},
                           {"notifications", Json::object()}});
    }
    // A null owner makes the region unclaimed, and a null attack means nobody is attacking it.
    static Json RegionJson(int id, const Json& owner = nullptr, const Json& attack = nullptr) {
        return {{"id", id},
                {"name", "Region " + std::to_string(id)},
                {"ownerId", owner},
                {"attack", attack}};
    }
    // A year-1 time as finished stands for an attack still being played. Level 4 is the one an
    // attack back has to load.
    static Json AttackBy(const std::string& attacker, std::int64_t recordMs,
                         const std::string& finished) {
        return {{"attackerId", attacker},
                {"finishAttackTime", finished},
                {"attackerRecordTime", recordMs},
                {"levelPlayed", 4}};
    }
    // Members me, tom and molly, six seats, the regions given.
    static void PutKingdom(const Json& regions, int level = 0,
                           const Json& battleStarted = nullptr) {
        Json kingdom{{"id", KINGDOM},
                     {"name", "Purrshire"},
                     {"level", level},
                     {"regions", regions},
                     {"players", {"me", "tom", "molly"}},
                     {"numberOfPlayers", 6}};
        // Without a value the key is left out altogether, not sent as null.
        if (!battleStarted.is_null()) kingdom["battleStarted"] = battleStarted;
        server->PutKingdom(kingdom);
    }
    // Opens the map and waits for the kingdom to be shown.
    void OpenMap() {
        driver.LoadScene("KingdomMenu");
        Settle();
    }
    KingdomMenu* Map() const { return KingdomMenu::singleton.Get(); }
    // A missing object counts as not shown, just like one with an inactive parent.
    bool IsShown(const std::string& path) const {
        engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }
    int CountRequests(const std::string& method, const std::string& pathPart) const {
        int count = 0;
        for (const auto& request : server->GetRequests())
            if (request.method == method && request.target.find(pathPart) != std::string::npos)
                ++count;
        return count;
    }

    engine::TestDriver driver;
};

}  // namespace online_test
