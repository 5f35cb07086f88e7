#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testing_server {

// The kingdoms of the test server, in memory: their regions, owners and
// attacks with the 24-hour window in which an owner may answer. Not
// thread-safe: the server calls it under its own lock.
//
// The rules it keeps: a player who fetches and belongs to no kingdom takes a
// seat in the first one with room (a new one when none has); a battle starts
// once a kingdom has MIN_PLAYERS members. An attack on an unclaimed region
// takes it when the attacker finishes. An attack on an owned region waits for
// the owner's answer: an attack-back at least as fast keeps the region, a
// slower one, a stopped one or a window run out hands it to the attacker.
class KingdomStore {
  public:
    using Json = nlohmann::ordered_json;
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int SEATS = 6;
    static constexpr int MIN_PLAYERS = 2;
    static constexpr std::chrono::hours ATTACK_BACK_WINDOW{24};

    struct Reply {
        int status = 200;
        std::string body;
    };
    // The player records the server keeps, by id: members are shown with
    // their names and colours from there.
    using Players = std::map<std::string, Json>;

    // GET /api/v1/kingdoms?playerId=&appVersion=
    Reply Fetch(const std::string& playerId, const Players& players);
    // PATCH /api/v1/kingdoms/{kingdomId}/regions/{regionId}/{action}
    Reply Patch(const std::string& kingdomId, const std::string& regionId,
                const std::string& action, const std::string& body);
    // A region of the player's carries a finished attack still in its window.
    bool IsUnderAttack(const std::string& playerId);

    // Places a kingdom as the wire gives it (KingdomDTO; members by id in
    // "players", attacks with an ISO "finishAttackTime"), replacing one with
    // the same id. "battleStarted", when present, holds whatever the members.
    void Put(const Json& kingdom);
    // The kingdom in wire form, as its members would read it now.
    std::optional<Json> Get(const std::string& kingdomId, const Players& players);
    void SetLevel(const std::string& kingdomId, int level);
    void Clear();

    // Moves the server's clock (the attack-back windows) forward.
    void AdvanceClock(std::chrono::seconds by) { clockOffset += by; }
    TimePoint Now() const { return std::chrono::system_clock::now() + clockOffset; }

    // "2026-12-26T15:04:05.123Z"
    static std::string FormatTime(TimePoint at);

  private:
    struct Attack {
        std::string attackerId;
        std::optional<TimePoint> finished;
        std::int64_t recordMs = 0;
        int levelPlayed = 0;
        bool answering = false;  // the owner's attack-back has started
    };
    struct Region {
        int id = 0;
        std::string name;
        std::optional<std::string> ownerId;
        std::optional<Attack> attack;
    };
    struct Kingdom {
        std::string id;
        std::string name;
        int level = 0;
        int seats = SEATS;
        std::vector<std::string> members;
        std::vector<Region> regions;
        std::optional<bool> battleStarted;
    };

    Kingdom& NewKingdom();
    Kingdom* Find(const std::string& kingdomId);
    Kingdom* KingdomOf(const std::string& playerId);
    bool IsMember(const Kingdom& kingdom, const std::string& playerId) const;
    bool BattleStarted(const Kingdom& kingdom) const;
    // Windows that ran out hand their regions to the attackers.
    void Settle(Kingdom& kingdom);
    Json Wire(const Kingdom& kingdom, const Players& players) const;

    Reply StartAttack(Kingdom& kingdom, Region& region, const Json& body);
    Reply StartAttackBack(Kingdom& kingdom, Region& region, const Json& body);
    Reply FinishAttack(Region& region, const Json& body);
    Reply FinishAttackBack(Region& region, const Json& body);
    Reply StopAttack(Region& region, const Json& body);
    Reply StopAttackBack(Region& region);

    std::vector<Kingdom> kingdoms;
    int nextKingdomNumber = 1;
    std::chrono::seconds clockOffset{0};
};

}  // namespace testing_server
