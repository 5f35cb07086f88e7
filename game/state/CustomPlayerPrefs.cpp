/*
 * Keeps the player's settings, lives, balances, progress and identity in the engine's key-value
 * store. Many values also have a static cache, filled on first read and updated by the setters
 * along with the store. Stored data is not taken at face value: several getters clamp or replace
 * what is out of range and log a warning. Values that must agree, such as lives with the refill
 * clock or a level's stars with the map and total, are written inside a PrefsTransaction.
 */
#include "game/state/CustomPlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsTransaction.h"
#include "game/state/LivesTimer.h"
#include "game/state/PurloCatConstants.h"

using engine::PlayerPrefs;

namespace {

// Marks an int cache as not yet read. Lives are read as 0 or more and can't collide with it; a
// balance that really is -1 is simply read from the store each time.
constexpr int NOT_LOADED = -1;
// No valid stars map comes near this: 80 pairs of small numbers take under 1 KiB.
constexpr std::size_t MAX_STARS_MAP_TEXT = 64 * 1024;
// An instant this far ahead of the clock was never written by this game.
constexpr double MAX_SECONDS_AHEAD = 24 * 3600.0;

// A stored value outside what the game can show or count is read into range,
// and the log says which and why.
int InRange(const std::string& key, int value, int low, int high) {
    // For example, -2 for the last finished level reads as 0. The stored value itself is not
    // corrected, so the warning returns at the next read.
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        engine::Log::Warning("Stored \"" + key + "\" = " + std::to_string(value) + " is outside " +
                             std::to_string(low) + ".." + std::to_string(high) +
                             "; reading it as " + std::to_string(clamped));
    }
    return clamped;
}

// Amounts are unbounded by design, but an int must not overflow.
int SaturatedSum(int value, int amount) {
    // Added in 64 bits and then clamped: the largest int plus 1 stays the largest int, where a
    // plain int sum would be undefined behaviour.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// ---- helpers ----

bool CustomPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // Only 1 is true; a stray 2 in the store reads as false, whatever the default.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CustomPlayerPrefs::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// An absent key counts as the default, so adding 2 to a default of 1 stores 3. The new value is
// returned so that callers can refresh their cache without a second read.
int CustomPlayerPrefs::AddToStored(const std::string& key, int defaultValue, int amount) {
    const int value = SaturatedSum(PlayerPrefs::GetInt(key, defaultValue), amount);
    PlayerPrefs::SetInt(key, value);
    return value;
}

// The stars use one stem both ways: LEVELS_STARS_KEY alone holds the map, and with a level number
// behind it that level's own stars.
std::string CustomPlayerPrefs::LevelKey(const std::string& stem, int level) {
    return stem + std::to_string(level);
}

// Gives the stored instant, or the default when the text is absent, empty or unreadable; only the
// unreadable case is logged.
DateTime CustomPlayerPrefs::ReadInstant(const std::string& key, const DateTime& defaultValue) {
    const std::optional<std::string> text = PlayerPrefs::FindString(key);
    if (!text || text->empty()) {
        return defaultValue;
    }
    if (const std::optional<DateTime> instant = DateTime::FromStoredText(*text)) {
        // The largest date-time is the "no instant" mark; anything else ahead
        // of now would hold a clock still until that day comes.
        const DateTime now =
            instant->GetKind() == DateTime::Kind::Local ? DateTime::Now() : DateTime::UtcNow();
        // Up to a day ahead is tolerated: an instant 2 hours ahead is returned unchanged, one 3
        // days ahead becomes now. The comparison uses the local or the UTC clock by the instant's
        // own kind, otherwise the time zone would shift the result.
        if (!instant->IsMaxValue() && instant->SecondsSince(now) > MAX_SECONDS_AHEAD) {
            engine::Log::Warning("Stored instant \"" + key + "\" (\"" + *text +
                                 "\") lies in the future; reading it as now");
            return now;
        }
        return *instant;
    }
    engine::Log::Warning("Stored instant \"" + key + "\" cannot be read (\"" + *text +
                         "\"); using its default");
    return defaultValue;
}

// A map text that cannot be read must not cost the player their stars: the
// per-level keys hold the same values, so the map is rebuilt from them and
// written back.
OrderedIntMap CustomPlayerPrefs::ReadLevelsStars() {
    const std::string text =
        PlayerPrefs::GetString(LEVELS_STARS_KEY, PurloCatConstants::EMPTY_STRING);
    // The size is tested before parsing, so an oversized text goes straight to the rebuild.
    if (text.size() <= MAX_STARS_MAP_TEXT) {
        if (std::optional<OrderedIntMap> map = Utils::TryJsonToDictionary(text)) {
            return KeepLevelsThatExist(*map);
        }
    }
    OrderedIntMap rebuilt;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        const int stars = GetLevelStars(level);
        // Levels without stars get no entry.
        if (stars > 0) {
            rebuilt[level] = stars;
        }
    }
    engine::Log::Warning("Stored stars map cannot be read; rebuilt it from " +
                         std::to_string(rebuilt.size()) + " per-level entries");
    PlayerPrefs::SetString(LEVELS_STARS_KEY, Utils::DictionaryToJson(rebuilt));
    return rebuilt;
}

// Only levels 1..LEVEL_COUNT exist and each holds 0..MAX_STARS stars: other
// entries of a stored map are dropped, so the map never outgrows the game.
OrderedIntMap CustomPlayerPrefs::KeepLevelsThatExist(const OrderedIntMap& map) {
    OrderedIntMap kept;
    std::size_t dropped = 0;
    for (const auto& [level, stars] : map) {
        // The two kinds of bad entry differ: level 0 is dropped altogether, while an existing
        // level with -1 stars stays in the map with 0.
        if (level < 1 || level > LEVEL_COUNT) {
            ++dropped;
            continue;
        }
        kept[level] = InRange("stars map entry " + std::to_string(level), stars, 0, MAX_STARS);
    }
    if (dropped > 0) {
        engine::Log::Warning("Stored stars map names " + std::to_string(dropped) +
                             " levels that do not exist; dropping them");
    }
    return kept;
}

// ---- consent and switches ----

bool CustomPlayerPrefs::IsPrivacyPolicyAccepted() {
    // An absent key means no consent, which also keeps OncePerApplicationRun from starting its
    // chain.
    return GetBool(privacyPolicyAcceptedKey, false);
}
void CustomPlayerPrefs::AcceptPrivacyPolicy() {
    SetBool(privacyPolicyAcceptedKey, true);
}
void CustomPlayerPrefs::DeclinePrivacyPolicy() {
    SetBool(privacyPolicyAcceptedKey, false);
}

bool CustomPlayerPrefs::IsMusicOn() {
    // This switch and those below are on until the player turns them off: an absent key reads as
    // true.
    return GetBool(musicOnKey, true);
}
void CustomPlayerPrefs::SetMusicOn(bool on) {
    SetBool(musicOnKey, on);
}
bool CustomPlayerPrefs::IsSoundsOn() {
    return GetBool(soundsOnKey, true);
}
void CustomPlayerPrefs::SetSoundsOn(bool on) {
    SetBool(soundsOnKey, on);
}

// The cache is an int rather than a bool, as it needs a third state for not loaded yet.
bool CustomPlayerPrefs::IsVibrationsOn() {
    if (cachedVibrationOn == NOT_LOADED) {
        cachedVibrationOn = GetVibrationOn();
    }
    return cachedVibrationOn == 1;
}

int CustomPlayerPrefs::GetVibrationOn() {
    return PlayerPrefs::GetInt(vibrationsOnKey, 1);
}

void CustomPlayerPrefs::SetVibrationsOn(bool on) {
    cachedVibrationOn = on ? 1 : 0;
    PlayerPrefs::SetInt(vibrationsOnKey, cachedVibrationOn);
}

bool CustomPlayerPrefs::IsAllLivesNotificationsOn() {
    return GetBool(ALL_LIVES_NOTIFICATIONS_ON_KEY, true);
}
void CustomPlayerPrefs::SetAllLivesNotificationsOn(bool on) {
    SetBool(ALL_LIVES_NOTIFICATIONS_ON_KEY, on);
}
bool CustomPlayerPrefs::IsRegionAttackedNotificationsOn() {
    return GetBool(REGION_ATTACKED_NOTIFICATIONS_ON_KEY, true);
}
void CustomPlayerPrefs::SetRegionAttackedNotificationsOn(bool on) {
    SetBool(REGION_ATTACKED_NOTIFICATIONS_ON_KEY, on);
}
bool CustomPlayerPrefs::IsAttackBackNotificationsOn() {
    return GetBool(ATTACK_BACK_NOTIFICATIONS_ON_KEY, true);
}
void CustomPlayerPrefs::SetAttackBackNotificationsOn(bool on) {
    SetBool(ATTACK_BACK_NOTIFICATIONS_ON_KEY, on);
}
bool CustomPlayerPrefs::IsKingdomReadyNotificationsOn() {
    return GetBool(KINGDOM_READY_NOTIFICATIONS_ON_KEY, true);
}
void CustomPlayerPrefs::SetKingdomReadyNotificationsOn(bool on) {
    SetBool(KINGDOM_READY_NOTIFICATIONS_ON_KEY, on);
}
bool CustomPlayerPrefs::IsLevelChangeNotificationsOn() {
    return GetBool(LEVEL_CHANGE_NOTIFICATIONS_ON_KEY, true);
}
void CustomPlayerPrefs::SetLevelChangeNotificationsOn(bool on) {
    SetBool(LEVEL_CHANGE_NOTIFICATIONS_ON_KEY, on);
}
bool CustomPlayerPrefs::IsMiniMapEnabled() {
    return GetBool(MINI_MAP_ENABLED, true);
}
void CustomPlayerPrefs::SetMiniMapEnabled(bool enabled) {
    SetBool(MINI_MAP_ENABLED, enabled);
}

// ---- lives and the refill clock ----

int CustomPlayerPrefs::GetLives() {
    return InRange(livesKey, PlayerPrefs::GetInt(livesKey, LivesTimer::FULL_LIVES), 0,
                   std::numeric_limits<int>::max());
}

int CustomPlayerPrefs::GetCachedLives() {
    if (cachedLives == NOT_LOADED) {
        cachedLives = GetLives();
    }
    return cachedLives;
}

// Starts from the stored count, not the cached one, and stops at zero: taking 3 from 1 leaves 0.
void CustomPlayerPrefs::AddLives(int amount) {
    // Lives and refill clock go into one transaction, so the store can't end up with the new count
    // beside the old clock.
    engine::PrefsTransaction transaction;
    const int lives = std::max(0, SaturatedSum(GetLives(), amount));
    // Set before the clock is checked, because CheckAndSetLifeLostTime decides by the cached
    // count.
    cachedLives = lives;
    PlayerPrefs::SetInt(livesKey, lives);
    CheckAndSetLifeLostTime();
}

// Sets the count outright where AddLives changes it by an amount; the clock follows in the same
// way.
void CustomPlayerPrefs::SetLives(int lives) {
    engine::PrefsTransaction transaction;
    cachedLives = lives;
    PlayerPrefs::SetInt(livesKey, lives);
    CheckAndSetLifeLostTime();
}

// The largest date-time stands for a stopped clock, so an absent key means that no refill is
// running.
DateTime CustomPlayerPrefs::GetLifeLostTime() {
    return ReadInstant(lifeLostTimeKey, DateTime::MaxValue());
}

DateTime CustomPlayerPrefs::GetCachedLifeLostTime() {
    // The smallest date-time marks this cache as not loaded; the largest can't serve, since it
    // already means stopped.
    if (cachedLifeLostTime.IsMinValue()) {
        cachedLifeLostTime = GetLifeLostTime();
        // A stopped clock with lives missing (an unreadable instant, or a
        // store written half-way by an older version) would never refill.
        if (cachedLifeLostTime.IsMaxValue() && GetCachedLives() < LivesTimer::FULL_LIVES) {
            engine::Log::Warning("The refill clock was stopped with " +
                                 std::to_string(GetCachedLives()) + " lives; starting it now");
            // Also updates the cache, so the return below gives the clock just started.
            SetLifeLostTime(DateTime::UtcNow());
        }
    }
    return cachedLifeLostTime;
}

void CustomPlayerPrefs::SetLifeLostTime(const DateTime& time) {
    cachedLifeLostTime = time;
    PlayerPrefs::SetString(lifeLostTimeKey, time.ToStoredText());
}

// Brings the clock into line with the cached lives. Full lives stop it, a running clock keeps its
// instant, and a stopped one starts now. After a forced quit, the first life missing from a full
// set starts it at the moment of leaving instead.
void CustomPlayerPrefs::CheckAndSetLifeLostTime() {
    const int lives = GetCachedLives();
    if (lives >= LivesTimer::FULL_LIVES) {
        SetLifeLostTime(DateTime::MaxValue());
        return;
    }
    if (WasLevelForcedQuit()) {
        // With two or more lives missing, the forced quit leaves the clock as it is.
        if (lives != LivesTimer::FULL_LIVES - 1) {
            return;
        }
        // The time away from the level counts towards the life taken for leaving it.
        DateTime leftAt = ReadInstant(levelForcedQuitTimeKey, DateTime::MaxValue());
        if (leftAt.IsMaxValue() || leftAt.IsMinValue()) {
            // A mark without its instant would leave 4 lives with the clock stopped.
            leftAt = DateTime::UtcNow();
        }
        SetLifeLostTime(leftAt);
        return;
    }
    // The clock in the store counts, not only the one in memory: a running
    // clock that was not loaded yet must keep its instant.
    const DateTime clock = GetCachedLifeLostTime();
    // A second life lost 10 minutes after the first must not push the refill back by those 10
    // minutes, so the earlier instant stands.
    if (!clock.IsMaxValue() && !clock.IsMinValue()) {
        return;
    }
    SetLifeLostTime(DateTime::UtcNow());
}

// ---- balances ----

int CustomPlayerPrefs::GetBottles() {
    return PlayerPrefs::GetInt(bottlesKey, 0);
}
int CustomPlayerPrefs::GetCachedBottles() {
    if (cachedBottles == NOT_LOADED) {
        cachedBottles = GetBottles();
    }
    return cachedBottles;
}
void CustomPlayerPrefs::AddBottles(int amount) {
    // The sum is made on the stored value, so the cache need not have been loaded before.
    cachedBottles = AddToStored(bottlesKey, 0, amount);
}

// A new player owns one ham. AddHams has to use the same default: the first gain of 2 then gives
// 3, while a default of 0 there would lose the starting one.
int CustomPlayerPrefs::GetHams() {
    return PlayerPrefs::GetInt(hamsKey, 1);
}
int CustomPlayerPrefs::GetCachedHams() {
    if (cachedHams == NOT_LOADED) {
        cachedHams = GetHams();
    }
    return cachedHams;
}
void CustomPlayerPrefs::AddHams(int amount) {
    cachedHams = AddToStored(hamsKey, 1, amount);
}

// Peppers, and mushrooms below, start at one like hams, with the default repeated in their add
// methods.
int CustomPlayerPrefs::GetPeppers() {
    return PlayerPrefs::GetInt(peppersKey, 1);
}
int CustomPlayerPrefs::GetCachedPeppers() {
    if (cachedPeppers == NOT_LOADED) {
        cachedPeppers = GetPeppers();
    }
    return cachedPeppers;
}
void CustomPlayerPrefs::AddPeppers(int amount) {
    cachedPeppers = AddToStored(peppersKey, 1, amount);
}

int CustomPlayerPrefs::GetMushrooms() {
    return PlayerPrefs::GetInt(mushroomsKey, 1);
}
int CustomPlayerPrefs::GetCachedMushrooms() {
    if (cachedMushrooms == NOT_LOADED) {
        cachedMushrooms = GetMushrooms();
    }
    return cachedMushrooms;
}
void CustomPlayerPrefs::AddMushrooms(int amount) {
    cachedMushrooms = AddToStored(mushroomsKey, 1, amount);
}

// ---- adverts ----

std::string CustomPlayerPrefs::GetCachedLastLifeAdTime() {
    // An optional, since text has no spare value to mean not loaded. The default "0" is the Unix
    // epoch in milliseconds, so a player who has seen no advert appears to have seen one long ago.
    if (!lifeAdTime) {
        lifeAdTime = PlayerPrefs::GetString(lifeAdTimeKey, "0");
    }
    return *lifeAdTime;
}

void CustomPlayerPrefs::SetLastLifeAdTime() {
    // Kept as decimal text because milliseconds since 1970 are far beyond a 32-bit int.
    lifeAdTime = std::to_string(DateTime::UtcNow().ToUnixMilliseconds());
    PlayerPrefs::SetString(lifeAdTimeKey, *lifeAdTime);
}

std::string CustomPlayerPrefs::GetCachedLastBottlesAdTime() {
    if (!bottlesAdTime) {
        bottlesAdTime = PlayerPrefs::GetString(bottlesAdTimeKey, "0");
    }
    return *bottlesAdTime;
}

void CustomPlayerPrefs::SetLastBottlesAdTime() {
    bottlesAdTime = std::to_string(DateTime::UtcNow().ToUnixMilliseconds());
    PlayerPrefs::SetString(bottlesAdTimeKey, *bottlesAdTime);
}

// Uncached, and 3 when absent. AddNextAd starts from the same 3, so a first call with -1 stores 2.
int CustomPlayerPrefs::GetNextAd() {
    return PlayerPrefs::GetInt(nextAdKey, 3);
}
void CustomPlayerPrefs::SetNextAd(int value) {
    PlayerPrefs::SetInt(nextAdKey, value);
}
void CustomPlayerPrefs::AddNextAd(int amount) {
    AddToStored(nextAdKey, 3, amount);
}

// ---- journey progress ----

int CustomPlayerPrefs::GetLevelFinished() {
    return InRange(levelFinishedKey, PlayerPrefs::GetInt(levelFinishedKey, 0), 0, LEVEL_COUNT);
}

// Progress only moves forward: finishing level 5 again after level 9 leaves 9.
void CustomPlayerPrefs::SetLevelFinished(int level) {
    if (level > GetLevelFinished()) {
        PlayerPrefs::SetInt(levelFinishedKey, level);
    }
}

bool CustomPlayerPrefs::IsLevelsMenuTutorialCompleted() {
    return GetBool(levelsMenuTutorialCompletedKey, false);
}
void CustomPlayerPrefs::CompleteLevelsMenuTutorial() {
    SetBool(levelsMenuTutorialCompletedKey, true);
}
// Each level has its own key, so finishing one tutorial doesn't mark the others.
bool CustomPlayerPrefs::IsLevelTutorialCompleted(int level) {
    return GetBool(LevelKey(levelTutorialCompletedKey, level), false);
}
void CustomPlayerPrefs::CompleteLevelTutorial(int level) {
    SetBool(LevelKey(levelTutorialCompletedKey, level), true);
}

bool CustomPlayerPrefs::WasLevelForcedQuit() {
    return GetBool(levelForcedQuitKey, false);
}

// The mark and its instant are written together, as CheckAndSetLifeLostTime reads both to date the
// lost life. Clearing the mark resets the instant to the largest date-time.
void CustomPlayerPrefs::SetLevelForcedQuit(bool forcedQuit) {
    engine::PrefsTransaction transaction;
    SetBool(levelForcedQuitKey, forcedQuit);
    const DateTime at = forcedQuit ? DateTime::UtcNow() : DateTime::MaxValue();
    PlayerPrefs::SetString(levelForcedQuitTimeKey, at.ToStoredText());
}

float CustomPlayerPrefs::GetLevelBestTime(int level) {
    const std::string key = LevelKey(LEVEL_BEST_TIME_KEY, level);
    // No record reads as the largest float, so the first finite time beats it without a special
    // case.
    const float time = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::max());
    // A time that is no number, or below zero, could never be beaten.
    if (!std::isfinite(time) || time < 0.0f) {
        engine::Log::Warning("Stored \"" + key + "\" = " + std::to_string(time) +
                             " is no time; reading it as no record");
        return std::numeric_limits<float>::max();
    }
    return time;
}

void CustomPlayerPrefs::SetLevelBestTime(int level, float time) {
    // Lower is better: against a record of 30 s, 25.5 is stored and 30 is not. A NaN compares
    // false and is never stored.
    if (time < GetLevelBestTime(level)) {
        PlayerPrefs::SetFloat(LevelKey(LEVEL_BEST_TIME_KEY, level), time);
    }
}

int CustomPlayerPrefs::GetLevelStars(int level) {
    const std::string key = LevelKey(LEVELS_STARS_KEY, level);
    return InRange(key, PlayerPrefs::GetInt(key, 0), 0, MAX_STARS);
}

// Only an improvement counts: going from 1 star to 3 adds 2 to the total, and a replay with 2
// stars after that changes nothing.
void CustomPlayerPrefs::SetLevelStars(int level, int stars) {
    // The level's stars, the map and the total change together or not at all.
    engine::PrefsTransaction transaction;
    const int old = GetLevelStars(level);
    if (old >= stars) {
        return;
    }
    // Written before the map is read: should the map need rebuilding from the per-level keys, this
    // level's new stars are already among them.
    PlayerPrefs::SetInt(LevelKey(LEVELS_STARS_KEY, level), stars);
    // An empty map doubles as the mark for not loaded, so a player without stars has it read again
    // on each call.
    if (cachedLevelsStars.empty()) {
        cachedLevelsStars = ReadLevelsStars();
    }
    cachedLevelsStars[level] = stars;
    PlayerPrefs::SetString(LEVELS_STARS_KEY, Utils::DictionaryToJson(cachedLevelsStars));
    // Adds the difference, not the new count, or the old stars would be counted twice.
    AddTotalStars(stars - old);
}

// Reads past the cache. Although a getter, it may write: an unreadable map is rebuilt and stored
// on the way.
OrderedIntMap CustomPlayerPrefs::GetLevelsStars() {
    return ReadLevelsStars();
}

// Writes the map's text alone; the per-level keys, the total and the cached map keep their values.
void CustomPlayerPrefs::SetLevelsStars(const OrderedIntMap& map) {
    PlayerPrefs::SetString(LEVELS_STARS_KEY, Utils::DictionaryToJson(map));
}

// Returns a copy, so changes made by the caller reach neither the cache nor the store.
OrderedIntMap CustomPlayerPrefs::GetCachedLevelsStars() {
    if (cachedLevelsStars.empty()) {
        cachedLevelsStars = ReadLevelsStars();
    }
    return cachedLevelsStars;
}

int CustomPlayerPrefs::GetTotalStars() {
    return InRange(TOTAL_STARS_KEY, PlayerPrefs::GetInt(TOTAL_STARS_KEY, 0), 0,
                   std::numeric_limits<int>::max());
}
void CustomPlayerPrefs::AddTotalStars(int amount) {
    AddToStored(TOTAL_STARS_KEY, 0, amount);
}

// ---- review ----

bool CustomPlayerPrefs::IsGameReviewed() {
    return GetBool(GAME_REVIEWED_KEY, false);
}
void CustomPlayerPrefs::SetGameReviewed() {
    SetBool(GAME_REVIEWED_KEY, true);
}

// The smallest date-time stands for no review yet, which makes the last one look long past.
DateTime CustomPlayerPrefs::GetLastReview() {
    return ReadInstant(LAST_REVIEW_TIME_KEY, DateTime::MinValue());
}

void CustomPlayerPrefs::SetLastReview() {
    // Taken from the local clock, unlike the UTC instants of the refill clock and the forced quit,
    // so compare it with local time.
    PlayerPrefs::SetString(LAST_REVIEW_TIME_KEY, DateTime::Now().ToStoredText());
}

// ---- online identity ----

std::optional<std::string> CustomPlayerPrefs::GetCachedPlayerId() {
    if (!cachedPlayerId) {
        cachedPlayerId = PlayerPrefs::FindString(PLAYER_ID_KEY);
    }
    return cachedPlayerId;
}

void CustomPlayerPrefs::SetPlayerId(const std::string& playerId) {
    cachedPlayerId = playerId;
    PlayerPrefs::SetString(PLAYER_ID_KEY, playerId);
}

// Here the default text is cached when no name is stored, so the store is asked only once.
std::string CustomPlayerPrefs::GetCachedSocialPlayerName() {
    if (!cachedSocialPlayerName) {
        cachedSocialPlayerName =
            PlayerPrefs::GetString(SOCIAL_PLAYER_NAME_KEY, PurloCatConstants::EMPTY_STRING);
    }
    return *cachedSocialPlayerName;
}

void CustomPlayerPrefs::SetSocialPlayerName(const std::string& name) {
    cachedSocialPlayerName = name;
    PlayerPrefs::SetString(SOCIAL_PLAYER_NAME_KEY, name);
}

std::optional<std::string> CustomPlayerPrefs::GetCachedNickname() {
    if (!cachedNickname) {
        cachedNickname = PlayerPrefs::FindString(NICKNAME_KEY);
    }
    return cachedNickname;
}

void CustomPlayerPrefs::SetNickname(const std::string& nickname) {
    cachedNickname = nickname;
    PlayerPrefs::SetString(NICKNAME_KEY, nickname);
}

// The player's own nickname goes before the social name, and an empty nickname counts as none.
std::string CustomPlayerPrefs::GetCachedPlayerName() {
    const std::optional<std::string> nickname = GetCachedNickname();
    if (nickname && !nickname->empty()) {
        return *nickname;
    }
    return GetCachedSocialPlayerName();
}

// Not cached: OnTokenReceived compares each arriving token with the stored one.
std::string CustomPlayerPrefs::GetFirebaseToken() {
    return PlayerPrefs::GetString(FIREBASE_TOKEN_KEY, PurloCatConstants::EMPTY_STRING);
}

void CustomPlayerPrefs::SetFirebaseToken(const std::string& token) {
    PlayerPrefs::SetString(FIREBASE_TOKEN_KEY, token);
}

std::string CustomPlayerPrefs::GetCachedColorName() {
    if (!cachedColorName) {
        cachedColorName = PlayerPrefs::FindString(COLOR_NAME_KEY);
    }
    // The first read without a stored colour chooses blue and saves it. SetColorName also fills
    // the cache, so the optional below always holds a value.
    if (!cachedColorName) {
        SetColorName(PurloCatConstants::BLUE);
    }
    return *cachedColorName;
}

void CustomPlayerPrefs::SetColorName(const std::string& colorName) {
    cachedColorName = colorName;
    PlayerPrefs::SetString(COLOR_NAME_KEY, colorName);
}

// Cached as an int for the same reason as the vibration switch; only a stored 1 counts as watched.
bool CustomPlayerPrefs::IsKingdomTutorialWatched() {
    if (cachedKingdomTutorial == NOT_LOADED) {
        cachedKingdomTutorial = PlayerPrefs::GetInt(KINGDOM_TUTORIAL_WATCHED_KEY, 0);
    }
    return cachedKingdomTutorial == 1;
}

void CustomPlayerPrefs::SetKingdomTutorialWatched() {
    cachedKingdomTutorial = 1;
    PlayerPrefs::SetInt(KINGDOM_TUTORIAL_WATCHED_KEY, 1);
}

int CustomPlayerPrefs::GetKingdomLevel() {
    return PlayerPrefs::GetInt(KINGDOM_LEVEL, 0);
}
void CustomPlayerPrefs::SetKingdomLevel(int level) {
    PlayerPrefs::SetInt(KINGDOM_LEVEL, level);
}

// Returns each cache to its own mark for not loaded, so the next getters read the store afresh.
// The stored values are not touched.
void CustomPlayerPrefs::ResetCachesForTests() {
    cachedLifeLostTime = DateTime::MinValue();
    cachedLives = NOT_LOADED;
    cachedBottles = NOT_LOADED;
    cachedHams = NOT_LOADED;
    cachedPeppers = NOT_LOADED;
    cachedMushrooms = NOT_LOADED;
    cachedVibrationOn = NOT_LOADED;
    cachedKingdomTutorial = NOT_LOADED;
    lifeAdTime.reset();
    bottlesAdTime.reset();
    cachedLevelsStars.clear();
    cachedPlayerId.reset();
    cachedSocialPlayerName.reset();
    cachedNickname.reset();
    cachedColorName.reset();
}
