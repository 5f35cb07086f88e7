/*
 * Turns request records into compact JSON text and server replies back into records. Each Write
 * overload fills an ordered object, so members leave in the order of the assignments, and passes
 * it to Dump. Each public reader hands Read a function that builds one record out of small
 * helpers, which look members up through Member and throw Unreadable when a value does not fit.
 * Read catches that, so a caller gets a whole record or none, never a half-filled one. Nothing is
 * kept between calls.
 */
#include "game/online/ServerJson.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using Reply = nlohmann::json;

// A reply that does not fit its record.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- writing -------------------------------------------------------------------------------

Json Text(const std::optional<std::string>& value) {
    // Both branches are spelled as Json because the conditional needs one common type. An empty
    // optional becomes null, while an optional holding "" stays an empty text.
    return value ? Json(*value) : Json(nullptr);
}

// A colour that is not set is written as null, so the member is still present in the request; a
// set one becomes a nested object.
Json Color(const std::optional<ColorDTO>& color) {
    if (!color) return nullptr;
    Json out = Json::object();
    out["name"] = color->name;
    out["r"] = color->r;
    out["g"] = color->g;
    out["b"] = color->b;
    out["a"] = color->a;
    return out;
}

Json Notifications(const NotificationsDTO& switches) {
    Json out = Json::object();
    out["regionAttackedOn"] = switches.regionAttackedOn;
    out["attackBackOn"] = switches.attackBackOn;
    out["kingdomReadyOn"] = switches.kingdomReadyOn;
    out["levelChangeOn"] = switches.levelChangeOn;
    return out;
}

std::string Dump(const Json& record) {
    // Text that is not valid UTF-8 is sent with U+FFFD in place of the bad bytes.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// --- reading -------------------------------------------------------------------------------

bool SameName(const std::string& a, const std::string& b) {
    // Comparing sizes first lets the loop index both strings with one counter.
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char, which a UTF-8 byte can be.
    // Folding goes byte by byte, so multi-byte letters must normally match exactly.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The pointer leads into the parsed reply and is valid only while that reply lives, so the readers
// copy values out. Null means the member is absent; a member holding JSON null gives a non-null
// pointer, and the callers treat the two differently.
const Reply* Member(const Reply& object, const std::string& name) {
    if (!object.is_object()) throw Unreadable("not an object");
    // An exact match wins over one that differs in case: with both "ID" and "id" present, a search
    // for "id" takes "id". The scan below runs only when there is no exact match, and stops at the
    // first name that fits.
    const auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameName(it.key(), name)) return &*it;
    return nullptr;
}

// Absent and null differ here: an absent member leaves `out` as it was, null clears it. Another
// type, such as the number 7, is an error and is not converted to text.
void ReadText(const Reply& object, const std::string& name, std::optional<std::string>& out) {
    const Reply* value = Member(object, name);
    if (!value) return;
    if (value->is_null()) {
        out.reset();
        return;
    }
    if (!value->is_string()) throw Unreadable(name + " is not a text");
    out = value->get<std::string>();
}

// An absent member keeps the value `out` already has, which is how the records' defaults survive.
// The test is on how the number is written, so 3 is accepted but 3.0 is refused, as are "3" and
// null.
template <class Number>
void ReadNumber(const Reply& object, const std::string& name, Number& out) {
    const Reply* value = Member(object, name);
    if (!value) return;
    if (!value->is_number_integer()) throw Unreadable(name + " is not a whole number");
    out = value->get<Number>();
}

// Only true and false pass; 0, 1 and "true" make the reply unreadable.
void ReadBool(const Reply& object, const std::string& name, bool& out) {
    const Reply* value = Member(object, name);
    if (!value) return;
    if (!value->is_boolean()) throw Unreadable(name + " is not a boolean");
    out = value->get<bool>();
}

// Days from 1970-01-01 to a Gregorian date, negative before it. Years are counted from March, so a
// leap day falls at the end of its year and needs no special case.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the previous March-based year. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down.
    // This keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM]"; without a zone, UTC.
DateTime ParseDate(const std::string& text) {
    // %n stores how many characters were read. Requiring 19 rejects shortened fields such as
    // "2024-1-5T1:2:3", which sscanf alone would accept. Second 60 is allowed for leap seconds and
    // lands on the start of the next minute.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != 19 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        throw Unreadable("not an ISO 8601 date: " + text);
    std::size_t at = 19;
    std::int64_t fractionTicks = 0;
    if (at < text.size() && text[at] == '.') {
        // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5 hundredths of a
        // second in ticks. Once scale has been divided down to 0, further digits are read past but
        // add nothing.
        std::int64_t scale = DateTime::TICKS_PER_SECOND / 10;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            fractionTicks += (text[at] - '0') * scale;
            scale /= 10;
        }
    }
    std::int64_t offsetSeconds = 0;
    // With nothing left, the offset stays 0 and the time counts as UTC. Otherwise the rest must be
    // exactly "Z" or a sign and five characters, so trailing text is refused.
    if (at < text.size()) {
        const char sign = text[at];
        int offsetHours = 0, offsetMinutes = 0;
        if (sign == 'Z' && at + 1 == text.size()) {
        } else if ((sign == '+' || sign == '-') &&
                   std::sscanf(text.c_str() + at + 1, "%2d:%2d", &offsetHours, &offsetMinutes) ==
                       2 &&
                   text.size() == at + 6) {
            offsetSeconds = (sign == '+' ? 1 : -1) * (offsetHours * 3600 + offsetMinutes * 60);
        } else {
            throw Unreadable("not an ISO 8601 zone: " + text);
        }
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted because local time runs ahead of UTC by it: 14:00:00+02:00 has an
    // offset of 7200 seconds and becomes 12:00:00 UTC.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return DateTime(
        DateTime::UNIX_EPOCH_TICKS + seconds * DateTime::TICKS_PER_SECOND + fractionTicks,
        DateTime::Kind::Utc);
}

// The record's own default date stays when the member is absent. Null is not a string, so it fails
// here.
void ReadDate(const Reply& object, const std::string& name, DateTime& out) {
    const Reply* value = Member(object, name);
    if (!value) return;
    if (!value->is_string()) throw Unreadable(name + " is not a date");
    out = ParseDate(value->get<std::string>());
}

void ReadColor(const Reply& object, const std::string& name, std::optional<ColorDTO>& out) {
    const Reply* value = Member(object, name);
    if (!value) return;
    if (value->is_null()) {
        out.reset();
        return;
    }
    // Built in a local and assigned last. An absent channel keeps ColorDTO's default, and an
    // absent or null name becomes an empty text. A value that is not an object, such as "red",
    // throws in the first ReadText.
    ColorDTO color;
    std::optional<std::string> colorName;
    ReadText(*value, "name", colorName);
    color.name = colorName.value_or("");
    ReadNumber(*value, "r", color.r);
    ReadNumber(*value, "g", color.g);
    ReadNumber(*value, "b", color.b);
    ReadNumber(*value, "a", color.a);
    out = color;
}

// The value must be an object, but it may be empty: each switch that is absent keeps the default
// of a new NotificationsDTO.
NotificationsDTO ReadNotifications(const Reply& value) {
    NotificationsDTO switches;
    ReadBool(value, "regionAttackedOn", switches.regionAttackedOn);
    ReadBool(value, "attackBackOn", switches.attackBackOn);
    ReadBool(value, "kingdomReadyOn", switches.kingdomReadyOn);
    ReadBool(value, "levelChangeOn", switches.levelChangeOn);
    return switches;
}

AttackDTO ReadAttack(const Reply& value) {
    AttackDTO attack;
    ReadText(value, "attackerId", attack.attackerId);
    ReadDate(value, "finishAttackTime", attack.finishAttackTime);
    ReadNumber(value, "attackerRecordTime", attack.attackerRecordTime);
    ReadNumber(value, "levelPlayed", attack.levelPlayed);
    return attack;
}

// Absent and null both mean no attack, and region.attack is then not touched. An attack that is
// present must be readable, or the whole reply fails with it.
RegionDTO ReadRegion(const Reply& value) {
    RegionDTO region;
    ReadNumber(value, "id", region.id);
    ReadText(value, "name", region.name);
    ReadText(value, "ownerId", region.ownerId);
    if (const Reply* attack = Member(value, "attack"); attack && !attack->is_null())
        region.attack = ReadAttack(*attack);
    return region;
}

RegionPlayerDTO ReadRegionPlayer(const Reply& value) {
    RegionPlayerDTO player;
    ReadText(value, "id", player.id);
    ReadText(value, "socialName", player.socialName);
    ReadText(value, "nickname", player.nickname);
    ReadColor(value, "color", player.color);
    return player;
}

// The list under `name`; required lists must be present and not null.
template <class Record, class ReadOne>
std::vector<Record> ReadList(const Reply& object, const std::string& name, ReadOne readOne) {
    // An empty array is fine and gives an empty list; only absence or null counts as missing. One
    // entry that readOne refuses throws out of the loop, so no list comes back with entries
    // skipped.
    const Reply* value = Member(object, name);
    if (!value || value->is_null()) throw Unreadable(name + " is missing");
    if (!value->is_array()) throw Unreadable(name + " is not a list");
    std::vector<Record> list;
    for (const Reply& entry : *value) list.push_back(readOne(entry));
    return list;
}

// The one place where failures become an empty result. The false makes parse return a discarded
// value on bad syntax instead of throwing, which covers empty text too.
template <class Record, class ReadBody>
std::optional<Record> Read(const std::string& json, ReadBody readBody) {
    const Reply parsed = Reply::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    // Two catches are needed, since Unreadable and the library's exceptions share no base below
    // std::exception. Others, such as running out of memory, pass through to the caller.
    try {
        return readBody(parsed);
    } catch (const Unreadable&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// The optional fields go through Text or Color so that they can become null; the rest are assigned
// directly and have a value in every request.
std::string ServerJson::Write(const PlayerRequestDTO& record) {
    Json out = Json::object();
    out["id"] = Text(record.id);
    out["socialName"] = record.socialName;
    out["nickname"] = Text(record.nickname);
    out["firebaseToken"] = record.firebaseToken;
    out["color"] = Color(record.color);
    out["notifications"] = Notifications(record.notifications);
    out["journeyLevel"] = record.journeyLevel;
    return Dump(out);
}

std::string ServerJson::Write(const AttackRequestDTO& record) {
    Json out = Json::object();
    out["attackerId"] = Text(record.attackerId);
    return Dump(out);
}

std::string ServerJson::Write(const AttackBackRequestDTO& record) {
    Json out = Json::object();
    out["ownerId"] = Text(record.ownerId);
    return Dump(out);
}

std::string ServerJson::Write(const FinishAttackRequestDTO& record) {
    Json out = Json::object();
    out["attackerId"] = Text(record.attackerId);
    out["attackerRecordTime"] = record.attackerRecordTime;
    out["levelPlayed"] = record.levelPlayed;
    return Dump(out);
}

std::string ServerJson::Write(const FinishAttackBackRequestDTO& record) {
    Json out = Json::object();
    out["attackBackRecordTime"] = record.attackBackRecordTime;
    out["ownerId"] = Text(record.ownerId);
    return Dump(out);
}

std::string ServerJson::Write(const StopAttackRequestDTO& record) {
    Json out = Json::object();
    out["attackerId"] = Text(record.attackerId);
    return Dump(out);
}

std::string ServerJson::Write(const FeedbackRequestDTO& record) {
    Json out = Json::object();
    out["playerId"] = Text(record.playerId);
    out["os"] = record.os;
    out["deviceModel"] = record.deviceModel;
    out["feedback"] = record.feedback;
    out["email"] = record.email;
    out["screenResolution"] = record.screenResolution;
    out["memorySize"] = record.memorySize;
    out["cpuCores"] = record.cpuCores;
    out["gameVersion"] = record.gameVersion;
    out["connectionType"] = record.connectionType;
    out["journeyLevel"] = record.journeyLevel;
    return Dump(out);
}

// Only `notifications` is required here. A player without an id is still returned, with that field
// empty.
std::optional<PlayerDTO> ServerJson::ReadPlayer(const std::string& json) {
    return Read<PlayerDTO>(json, [](const Reply& object) {
        PlayerDTO player;
        ReadText(object, "id", player.id);
        ReadText(object, "socialName", player.socialName);
        ReadText(object, "nickname", player.nickname);
        ReadColor(object, "color", player.color);
        const Reply* switches = Member(object, "notifications");
        if (!switches || switches->is_null()) throw Unreadable("notifications are missing");
        player.notifications = ReadNotifications(*switches);
        return player;
    });
}

// Both lists must be present, though either may be empty. The scalar fields are optional, so an
// absent `level` leaves KingdomDTO's default.
std::optional<KingdomDTO> ServerJson::ReadKingdom(const std::string& json) {
    return Read<KingdomDTO>(json, [](const Reply& object) {
        KingdomDTO kingdom;
        ReadText(object, "id", kingdom.id);
        ReadText(object, "name", kingdom.name);
        ReadNumber(object, "level", kingdom.level);
        kingdom.regions = ReadList<RegionDTO>(object, "regions", ReadRegion);
        kingdom.players = ReadList<RegionPlayerDTO>(object, "players", ReadRegionPlayer);
        ReadBool(object, "battleStarted", kingdom.battleStarted);
        ReadNumber(object, "numberOfPlayers", kingdom.numberOfPlayers);
        return kingdom;
    });
}

// No member is required: "{}" gives a record with default values, not an empty result. A returned
// record therefore shows only that the text was a JSON object whose members fit.
std::optional<ErrorResponseDTO> ServerJson::ReadErrorResponse(const std::string& json) {
    return Read<ErrorResponseDTO>(json, [](const Reply& object) {
        ErrorResponseDTO error;
        ReadNumber(object, "code", error.code);
        ReadText(object, "message", error.message);
        return error;
    });
}
