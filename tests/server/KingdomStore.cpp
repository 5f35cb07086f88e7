/*
 * Keeps kingdoms in memory and answers requests about them with a status and a JSON body. Fetch
 * gives a player a kingdom and Patch passes an action on one region to its handler. An attack is
 * started, then finished; the owner can then attack back, give up, or let the time run out, and
 * the region is kept or changes hands. No timer runs: Settle applies expired attacks whenever a
 * kingdom is looked at, so it must be called before region state is read. Put, SetLevel and Clear
 * let tests shape that state directly.
 */
#include "tests/server/KingdomStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace testing_server {

namespace {

// NewKingdom numbers the regions 1 to 12 in this order, so moving a name changes its id.
const char* const REGION_NAMES[] = {"Clover Hill", "Old Mill",   "Willow Creek", "Haystack Row",
                                    "Sunny Acre",  "Goose Pond", "Barley Field", "Cherry Lane",
                                    "Stony Brook", "Fox Hollow", "Apple Yard",   "Windy Ridge"};
// Stands on the wire for an attack that is not finished. ParseTime turns it back into no value, as
// its year lies before 1970.
constexpr const char* EARLIEST_DATE = "0001-01-01T00:00:00Z";

// Repeats the status inside the body, so a client can read the code and message from the JSON
// alone.
KingdomStore::Reply Error(int status, const std::string& message) {
    return {status, KingdomStore::Json{{"code", status}, {"message", message}}.dump()};
}

KingdomStore::Reply NotFound() {
    return Error(404, "not found");
}

// Gives no value for a missing key, a null or another type, so callers handle all three alike. The
// contains test must come before the index, since operator[] on a const JSON object requires the
// key to exist.
std::optional<std::string> Text(const KingdomStore::Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return object[key].get<std::string>();
}

// Accepts integers only: 3 is read, while 3.0 and "3" give no value.
std::optional<std::int64_t> Whole(const KingdomStore::Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number_integer())
        return std::nullopt;
    return object[key].get<std::int64_t>();
}

// Reads a date and time as UTC, with or without a fraction. Six fields are enough; a seventh holds
// at most three digits, so ".1234567" counts as 123 milliseconds. Text that does not fit gives no
// value.
std::optional<KingdomStore::TimePoint> ParseTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    const int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%3d", &year, &month, &day, &hour,
                                 &minute, &second, &millis);
    if (read < 6) return std::nullopt;
    if (year < 1970) return std::nullopt;  // the earliest date: not finished
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm takes the fields as UTC. mktime would shift them by the machine's time zone and break
    // the round trip with FormatTime.
    return std::chrono::system_clock::from_time_t(timegm(&parts)) +
           std::chrono::milliseconds(read == 7 ? millis : 0);
}

}  // namespace

// Writes UTC with exactly three decimals, the form ParseTime reads back; anything finer than a
// millisecond is dropped. For example, 1500 ms after the epoch gives "1970-01-01T00:00:01.500Z".
std::string KingdomStore::FormatTime(TimePoint at) {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millis % 1000));
    return text;
}

// Reading also joins: a player without a kingdom takes the first free seat, or opens a new kingdom
// if none has room. A later call finds the membership and returns the same kingdom.
KingdomStore::Reply KingdomStore::Fetch(const std::string& playerId, const Players& players) {
    if (playerId.empty() || players.count(playerId) == 0) return Error(404, "no such player");
    Kingdom* kingdom = KingdomOf(playerId);
    if (!kingdom) {
        for (Kingdom& candidate : kingdoms) {
            if (static_cast<int>(candidate.members.size()) < candidate.seats) {
                kingdom = &candidate;
                break;
            }
        }
        if (!kingdom) kingdom = &NewKingdom();
        kingdom->members.push_back(playerId);
    }
    // Applies expired attacks before the kingdom is written out, so the client sees the owners as
    // of now.
    Settle(*kingdom);
    return {200, Wire(*kingdom, players).dump()};
}

KingdomStore::Reply KingdomStore::Patch(const std::string& kingdomId, const std::string& regionId,
                                        const std::string& action, const std::string& body) {
    Kingdom* kingdom = Find(kingdomId);
    if (!kingdom) return NotFound();
    // Runs before the action, so a late answer cannot revive an expired attack. A
    // start-attack-back after the window finds no attack left and gets 404.
    Settle(*kingdom);
    Region* region = nullptr;
    for (Region& candidate : kingdom->regions)
        if (std::to_string(candidate.id) == regionId) region = &candidate;
    if (!region) return NotFound();
    // The last argument turns exceptions off, and bad input comes back as a discarded value. An
    // object is required for every action, even stop-attack-back, which reads nothing from it.
    const Json sent = Json::parse(body, nullptr, false);
    if (sent.is_discarded() || !sent.is_object()) return Error(400, "not a JSON object");
    if (action == "start-attack") return StartAttack(*kingdom, *region, sent);
    if (action == "start-attack-back") return StartAttackBack(*kingdom, *region, sent);
    if (action == "finish-attack") return FinishAttack(*region, sent);
    if (action == "finish-attack-back") return FinishAttackBack(*region, sent);
    if (action == "stop-attack") return StopAttack(*region, sent);
    if (action == "stop-attack-back") return StopAttackBack(*region);
    return NotFound();
}

// Counts only finished attacks on regions the player owns, since those await an answer. One still
// being played does not count, nor does one whose window has just run out, because Settle has
// removed it.
bool KingdomStore::IsUnderAttack(const std::string& playerId) {
    Kingdom* kingdom = KingdomOf(playerId);
    if (!kingdom) return false;
    Settle(*kingdom);
    for (const Region& region : kingdom->regions)
        if (region.ownerId == playerId && region.attack && region.attack->finished) return true;
    return false;
}

// Builds a kingdom from JSON, with a default for each field that is missing or of the wrong type.
// A kingdom with the same id is replaced as a whole; members and attacks are not merged.
void KingdomStore::Put(const Json& sent) {
    Kingdom kingdom;
    // The default is computed even when an id is given, so each Put uses up a number. After Clear,
    // one Put and then a new kingdom yields "kingdom-2".
    kingdom.id = Text(sent, "id").value_or("kingdom-" + std::to_string(nextKingdomNumber++));
    kingdom.name = Text(sent, "name").value_or("Test Kingdom");
    kingdom.level = static_cast<int>(Whole(sent, "level").value_or(0));
    kingdom.seats = static_cast<int>(Whole(sent, "numberOfPlayers").value_or(SEATS));
    // Stored only when it is a boolean. Otherwise it stays unset and BattleStarted goes by the
    // number of members.
    if (sent.contains("battleStarted") && sent["battleStarted"].is_boolean())
        kingdom.battleStarted = sent["battleStarted"].get<bool>();
    if (sent.contains("players") && sent["players"].is_array())
        for (const Json& member : sent["players"])
            if (member.is_string()) kingdom.members.push_back(member.get<std::string>());
    if (sent.contains("regions") && sent["regions"].is_array()) {
        for (const Json& given : sent["regions"]) {
            Region region;
            region.id = static_cast<int>(Whole(given, "id").value_or(0));
            region.name = Text(given, "name").value_or("Region " + std::to_string(region.id));
            region.ownerId = Text(given, "ownerId");
            if (given.contains("attack") && given["attack"].is_object()) {
                const Json& attack = given["attack"];
                Attack taken;
                taken.attackerId = Text(attack, "attackerId").value_or("");
                taken.recordMs = Whole(attack, "attackerRecordTime").value_or(0);
                taken.levelPlayed = static_cast<int>(Whole(attack, "levelPlayed").value_or(0));
                if (const auto time = Text(attack, "finishAttackTime"))
                    taken.finished = ParseTime(*time);
                region.attack = taken;
            }
            kingdom.regions.push_back(region);
        }
    }
    for (Kingdom& existing : kingdoms) {
        if (existing.id == kingdom.id) {
            existing = kingdom;
            return;
        }
    }
    kingdoms.push_back(kingdom);
}

// Returns what Fetch would send for this kingdom, but by kingdom id and without joining anyone. An
// unknown id gives no value.
std::optional<KingdomStore::Json> KingdomStore::Get(const std::string& kingdomId,
                                                    const Players& players) {
    Kingdom* kingdom = Find(kingdomId);
    if (!kingdom) return std::nullopt;
    Settle(*kingdom);
    return Wire(*kingdom, players);
}

void KingdomStore::SetLevel(const std::string& kingdomId, int level) {
    if (Kingdom* kingdom = Find(kingdomId)) kingdom->level = level;
}

// Restarts the numbering, so the next new kingdom is "kingdom-1" again, and takes back any shift
// of the clock.
void KingdomStore::Clear() {
    kingdoms.clear();
    nextKingdomNumber = 1;
    clockOffset = std::chrono::seconds(0);
}

KingdomStore::Kingdom& KingdomStore::NewKingdom() {
    Kingdom kingdom;
    // The id and the name share one number, which is raised only after both have been made.
    kingdom.id = "kingdom-" + std::to_string(nextKingdomNumber);
    kingdom.name = "Kingdom " + std::to_string(nextKingdomNumber);
    ++nextKingdomNumber;
    int id = 1;
    // The two empty braces leave the region without an owner and without an attack.
    for (const char* name : REGION_NAMES) kingdom.regions.push_back({id++, name, {}, {}});
    kingdoms.push_back(kingdom);
    // Returns the stored element and not the local copy, so the member that Fetch adds next lands
    // in the store.
    return kingdoms.back();
}

KingdomStore::Kingdom* KingdomStore::Find(const std::string& kingdomId) {
    for (Kingdom& kingdom : kingdoms)
        if (kingdom.id == kingdomId) return &kingdom;
    return nullptr;
}

// Returns the first kingdom that lists the player. Fetch adds nobody who already has one, so
// players who join that way are in a single kingdom.
KingdomStore::Kingdom* KingdomStore::KingdomOf(const std::string& playerId) {
    for (Kingdom& kingdom : kingdoms)
        if (IsMember(kingdom, playerId)) return &kingdom;
    return nullptr;
}

bool KingdomStore::IsMember(const Kingdom& kingdom, const std::string& playerId) const {
    return std::find(kingdom.members.begin(), kingdom.members.end(), playerId) !=
           kingdom.members.end();
}

bool KingdomStore::BattleStarted(const Kingdom& kingdom) const {
    // Asks whether a value was given, so an explicit false holds the battle back however many
    // members there are.
    if (kingdom.battleStarted) return *kingdom.battleStarted;
    return static_cast<int>(kingdom.members.size()) >= MIN_PLAYERS;
}

// Hands a region to its attacker once the owner has let the answer time pass. Attacks still being
// played and those being answered are skipped, so neither expires here.
void KingdomStore::Settle(Kingdom& kingdom) {
    const TimePoint now = Now();
    for (Region& region : kingdom.regions) {
        if (!region.attack || !region.attack->finished || region.attack->answering) continue;
        // The window is over at exactly its full length, as only a shorter time is skipped.
        if (now - *region.attack->finished < ATTACK_BACK_WINDOW) continue;
        // The attacker's id is copied before the reset below, which destroys it.
        region.ownerId = region.attack->attackerId;
        region.attack.reset();
    }
}

// Writes the kingdom in the form clients read. Whether an attack is being answered is not sent,
// and a free region or one without an attack carries null.
KingdomStore::Json KingdomStore::Wire(const Kingdom& kingdom, const Players& players) const {
    Json regions = Json::array();
    for (const Region& region : kingdom.regions) {
        Json attack = nullptr;
        if (region.attack) {
            attack = Json{
                {"attackerId", region.attack->attackerId},
                {"finishAttackTime",
                 region.attack->finished ? FormatTime(*region.attack->finished) : EARLIEST_DATE},
                {"attackerRecordTime", region.attack->recordMs},
                {"levelPlayed", region.attack->levelPlayed}};
        }
        regions.push_back({{"id", region.id},
                           {"name", region.name},
                           {"ownerId", region.ownerId ? Json(*region.ownerId) : Json(nullptr)},
                           {"attack", attack}});
    }
    Json members = Json::array();
    for (const std::string& id : kingdom.members) {
        // These values stand in for a member without a stored profile. Only the three listed
        // fields are copied over them, so other profile data, such as notification settings, does
        // not reach fellow players.
        Json member{{"id", id}, {"socialName", ""}, {"nickname", nullptr}, {"color", nullptr}};
        if (const auto found = players.find(id); found != players.end()) {
            for (const char* field : {"socialName", "nickname", "color"})
                if (found->second.contains(field)) member[field] = found->second[field];
        }
        members.push_back(member);
    }
    return Json{{"id", kingdom.id},
                {"name", kingdom.name},
                {"level", kingdom.level},
                {"regions", regions},
                {"players", members},
                {"battleStarted", BattleStarted(kingdom)},
                {"numberOfPlayers", kingdom.seats}};
}

// Checks membership first, then the battle, the owner and any attack already there. An unfinished
// attack by the same player passes them all and is replaced by a fresh one, so a player can start
// over.
KingdomStore::Reply KingdomStore::StartAttack(Kingdom& kingdom, Region& region, const Json& body) {
    const std::optional<std::string> attacker = Text(body, "attackerId");
    if (!attacker || !IsMember(kingdom, *attacker)) return NotFound();
    if (!BattleStarted(kingdom)) return Error(409, "The battle has not started yet.");
    // Compares two optionals. The attacker is known to be set here, so a free region never
    // matches.
    if (region.ownerId == attacker) return Error(409, "You already control this region.");
    if (region.attack && region.attack->attackerId != *attacker)
        return Error(409, "This region is already under attack.");
    if (region.attack && region.attack->finished)
        return Error(409, "You have already attacked this region.");
    region.attack = Attack{*attacker, std::nullopt, 0, 0, false};
    return {200, ""};
}

// Lets the owner answer only an attack that is finished and not yet being answered.
KingdomStore::Reply KingdomStore::StartAttackBack(Kingdom& kingdom, Region& region,
                                                  const Json& body) {
    const std::optional<std::string> owner = Text(body, "ownerId");
    if (!owner || !IsMember(kingdom, *owner) || !region.attack) return NotFound();
    if (region.ownerId != owner) return Error(409, "You do not control this region.");
    if (!region.attack->finished) return Error(409, "The attacker has not finished yet.");
    if (region.attack->answering) return Error(409, "You are already attacking back.");
    // Stops the window for this region: Settle leaves it alone until the answer is finished or
    // given up.
    region.attack->answering = true;
    return {200, ""};
}

// Records the attacker's result for an attack that StartAttack opened. Membership was checked
// there, so here it is enough that the attacker's id matches. The level is optional and defaults
// to 0.
KingdomStore::Reply KingdomStore::FinishAttack(Region& region, const Json& body) {
    const std::optional<std::string> attacker = Text(body, "attackerId");
    const std::optional<std::int64_t> record = Whole(body, "attackerRecordTime");
    if (!attacker || !record) return Error(400, "not a finish-attack record");
    if (!region.attack || region.attack->attackerId != *attacker) return NotFound();
    if (region.attack->finished) return Error(409, "This attack is already settled.");
    region.attack->recordMs = *record;
    region.attack->levelPlayed = static_cast<int>(Whole(body, "levelPlayed").value_or(0));
    if (!region.ownerId) {
        // Nobody to answer: the region is taken at once.
        region.ownerId = *attacker;
        region.attack.reset();
    } else {
        // Starts the owner's window. Settle, IsUnderAttack and StartAttackBack all go by this
        // time.
        region.attack->finished = Now();
    }
    return {200, ""};
}

// Decides the region by comparing both times, and the attack is over either way. It needs a
// started answer, so a result sent without start-attack-back is refused.
KingdomStore::Reply KingdomStore::FinishAttackBack(Region& region, const Json& body) {
    const std::optional<std::string> owner = Text(body, "ownerId");
    const std::optional<std::int64_t> record = Whole(body, "attackBackRecordTime");
    if (!owner || !record) return Error(400, "not a finish-attack-back record");
    if (!region.attack || region.ownerId != owner) return NotFound();
    if (!region.attack->answering) return Error(409, "No attack-back was started.");
    // Lower is better and a tie favours the owner. Against 52300, an answer of 52300 keeps the
    // region and 52301 loses it.
    if (*record > region.attack->recordMs) region.ownerId = region.attack->attackerId;
    region.attack.reset();
    return {200, ""};
}

// Withdraws an attack that is still being played and leaves the owner as it was. Once finished it
// can no longer be taken back, because the owner may already be answering it.
KingdomStore::Reply KingdomStore::StopAttack(Region& region, const Json& body) {
    const std::optional<std::string> attacker = Text(body, "attackerId");
    if (!attacker || !region.attack || region.attack->attackerId != *attacker) return NotFound();
    if (region.attack->finished) return Error(409, "This attack is already settled.");
    region.attack.reset();
    return {200, ""};
}

// Takes no owner id and needs only an answer in progress. The region changes hands at once instead
// of waiting for the window to end.
KingdomStore::Reply KingdomStore::StopAttackBack(Region& region) {
    if (!region.attack || !region.attack->answering) return NotFound();
    // The owner gave up the answer: the attacker's time stands.
    region.ownerId = region.attack->attackerId;
    region.attack.reset();
    return {200, ""};
}

}  // namespace testing_server
