/*
 * Fills a test server with two players and one kingdom they share, ready for trying the game by
 * hand or in a test. The players are stored before the kingdom, which refers to them by id. All
 * data is passed as JSON in the field names that KingdomStore reads and writes.
 */
#include "tests/server/DemoKingdom.h"

#include <chrono>

#include "tests/server/TestServer.h"

namespace testing_server {

void SeedDemoKingdom(TestServer& server) {
    using Json = nlohmann::ordered_json;
    const auto notifications = Json{{"regionAttackedOn", true},
                                    {"attackBackOn", true},
                                    {"kingdomReadyOn", true},
                                    {"levelChangeOn", true}};
    server.PutPlayer({{"id", "demo-tom"},
                      {"socialName", "tom_the_farmer"},
                      {"nickname", "Tom"},
                      {"color", {{"name", "Red"}, {"r", 157}, {"g", 0}, {"b", 0}, {"a", 255}}},
                      {"notifications", notifications}});
    server.PutPlayer(
        {{"id", "demo-molly"},
         {"socialName", "Molly"},
         {"nickname", nullptr},
         {"color", {{"name", "Magenta"}, {"r", 156}, {"g", 39}, {"b", 176}, {"a", 255}}},
         {"notifications", notifications}});
    // Recent enough to be unanswered: if the age reached the store's ATTACK_BACK_WINDOW, Settle
    // would hand the region to the attacker on the first read.
    const std::string anHourAgo =
        KingdomStore::FormatTime(std::chrono::system_clock::now() - std::chrono::hours(1));
    const char* const names[] = {"Clover Hill", "Old Mill",   "Willow Creek", "Haystack Row",
                                 "Sunny Acre",  "Goose Pond", "Barley Field", "Cherry Lane",
                                 "Stony Brook", "Fox Hollow", "Apple Yard",   "Windy Ridge"};
    Json regions = Json::array();
    for (int id = 1; id <= 12; ++id) {
        // Ids start at 1 and the names at index 0. Regions start free, and the lines below give 2
        // and 7 to one player and 5 and 11 to the other.
        Json region{{"id", id}, {"name", names[id - 1]}, {"ownerId", nullptr}, {"attack", nullptr}};
        if (id == 2 || id == 7) region["ownerId"] = "demo-tom";
        if (id == 5 || id == 11) region["ownerId"] = "demo-molly";
        // The attacker has finished with a time of 52300, so the owner may answer and must not be
        // slower to keep the region.
        if (id == 11)
            region["attack"] = {{"attackerId", "demo-tom"},
                                {"finishAttackTime", anHourAgo},
                                {"attackerRecordTime", 52300},
                                {"levelPlayed", 3}};
        regions.push_back(region);
    }
    // In KingdomStore numberOfPlayers is the seat count, so two members leave four seats for
    // players who join.
    server.PutKingdom({{"id", DEMO_KINGDOM_ID},
                       {"name", "Purrshire"},
                       {"level", 1},
                       {"regions", regions},
                       {"players", {"demo-tom", "demo-molly"}},
                       {"numberOfPlayers", 6}});
}

}  // namespace testing_server
