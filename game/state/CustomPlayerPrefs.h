#pragma once

#include <optional>
#include <string>

#include "game/state/DateTime.h"
#include "game/state/Utils.h"

// The game's one door to the preference store: a key, a typed getter with its
// default and a setter or adder for every persisted value, with in-memory
// caches for the values read every frame. Booleans are stored as 1 or 0 and
// read as true only for 1; instants as the text of DateTime::ToBinary().
// Values are read into the range the game can use (levels, stars, lives,
// times, instants not ahead of the clock), with a log line when one is not;
// a change that touches several keys is stored in one transaction.
class CustomPlayerPrefs {
  public:
    CustomPlayerPrefs() = delete;

    static inline const std::string privacyPolicyAcceptedKey = "privacyPolicyAccepted";
    static inline const std::string musicOnKey = "musicOn";
    static inline const std::string soundsOnKey = "soundsOn";
    static inline const std::string vibrationsOnKey = "vibrationsOn";
    static inline const std::string ALL_LIVES_NOTIFICATIONS_ON_KEY = "allLivesNotificationsOn";
    static inline const std::string REGION_ATTACKED_NOTIFICATIONS_ON_KEY =
        "regionAttackedNotificationsOn";
    static inline const std::string ATTACK_BACK_NOTIFICATIONS_ON_KEY = "attackBackNotificationsOn";
    static inline const std::string KINGDOM_READY_NOTIFICATIONS_ON_KEY =
        "kingdomReadyNotificationsOn";
    static inline const std::string LEVEL_CHANGE_NOTIFICATIONS_ON_KEY =
        "levelChangeNotificationsOn";
    static inline const std::string livesKey = "lives";
    static inline const std::string lifeLostTimeKey = "lifeLostTime";
    static inline const std::string bottlesKey = "bottles";
    static inline const std::string lifeAdTimeKey = "lifeAdTime";
    static inline const std::string bottlesAdTimeKey = "bottlesAdTime";
    static inline const std::string hamsKey = "hams";
    static inline const std::string peppersKey = "peppers";
    static inline const std::string mushroomsKey = "mushrooms";
    static inline const std::string levelFinishedKey = "levelFinished";
    static inline const std::string levelsMenuTutorialCompletedKey = "levelsMenuTutorialCompleted";
    // Stem: followed by the level number.
    static inline const std::string levelTutorialCompletedKey = "levelTutorialCompleted";
    static inline const std::string levelForcedQuitKey = "levelForcedQuit";
    static inline const std::string levelForcedQuitTimeKey = "levelForcedQuitTime";
    static inline const std::string nextAdKey = "nextAd";
    static inline const std::string GAME_REVIEWED_KEY = "gameReviewed";
    static inline const std::string LAST_REVIEW_TIME_KEY = "lastReviewTime";
    // Stem: followed by the level number.
    static inline const std::string LEVEL_BEST_TIME_KEY = "levelBestTime_";
    // Alone: the level-to-stars map text; followed by a level number: that level's stars.
    static inline const std::string LEVELS_STARS_KEY = "levelsStars";
    static inline const std::string TOTAL_STARS_KEY = "totalStars";
    static inline const std::string MINI_MAP_ENABLED = "miniMapEnabled";
    static inline const std::string PLAYER_ID_KEY = "playerId";
    static inline const std::string SOCIAL_PLAYER_NAME_KEY = "socialPlayerName";
    static inline const std::string NICKNAME_KEY = "nickname";
    static inline const std::string FIREBASE_TOKEN_KEY = "firebaseToken";
    static inline const std::string COLOR_NAME_KEY = "colorName";
    static inline const std::string KINGDOM_TUTORIAL_WATCHED_KEY = "kingdomTutorialWatched";
    static inline const std::string KINGDOM_LEVEL = "kingdomLevel";

    // The levels that exist: per-level stars can rebuild the stars map, and
    // "levelFinished" reads within 0..LEVEL_COUNT.
    static constexpr int LEVEL_COUNT = 80;
    static constexpr int MAX_STARS = 3;

    // Consent and switches.
    static bool IsPrivacyPolicyAccepted();
    static void AcceptPrivacyPolicy();
    static void DeclinePrivacyPolicy();
    static bool IsMusicOn();
    static void SetMusicOn(bool on);
    static bool IsSoundsOn();
    static void SetSoundsOn(bool on);
    static bool IsVibrationsOn();
    static int GetVibrationOn();
    static void SetVibrationsOn(bool on);
    static bool IsAllLivesNotificationsOn();
    static void SetAllLivesNotificationsOn(bool on);
    static bool IsRegionAttackedNotificationsOn();
    static void SetRegionAttackedNotificationsOn(bool on);
    static bool IsAttackBackNotificationsOn();
    static void SetAttackBackNotificationsOn(bool on);
    static bool IsKingdomReadyNotificationsOn();
    static void SetKingdomReadyNotificationsOn(bool on);
    static bool IsLevelChangeNotificationsOn();
    static void SetLevelChangeNotificationsOn(bool on);
    static bool IsMiniMapEnabled();
    static void SetMiniMapEnabled(bool enabled);

    // Lives and the refill clock.
    static int GetLives();
    static int GetCachedLives();
    // Floor 0, no upper bound.
    static void AddLives(int amount);
    // The refill clock's own write, unbounded.
    static void SetLives(int lives);
    static DateTime GetLifeLostTime();
    static DateTime GetCachedLifeLostTime();
    static void SetLifeLostTime(const DateTime& time);
    // Runs the refill clock exactly while fewer than LivesTimer::FULL_LIVES are left.
    static void CheckAndSetLifeLostTime();

    // Balances (no bounds: callers check before they spend).
    static int GetBottles();
    static int GetCachedBottles();
    static void AddBottles(int amount);
    static int GetHams();
    static int GetCachedHams();
    static void AddHams(int amount);
    static int GetPeppers();
    static int GetCachedPeppers();
    static void AddPeppers(int amount);
    static int GetMushrooms();
    static int GetCachedMushrooms();
    static void AddMushrooms(int amount);

    // Advert stamps: Unix milliseconds as text, "0" when never shown.
    static std::string GetCachedLastLifeAdTime();
    static void SetLastLifeAdTime();
    static std::string GetCachedLastBottlesAdTime();
    static void SetLastBottlesAdTime();
    static int GetNextAd();
    static void SetNextAd(int value);
    static void AddNextAd(int amount);

    // Journey progress.
    static int GetLevelFinished();
    // Only a higher level is written.
    static void SetLevelFinished(int level);
    static bool IsLevelsMenuTutorialCompleted();
    static void CompleteLevelsMenuTutorial();
    static bool IsLevelTutorialCompleted(int level);
    static void CompleteLevelTutorial(int level);
    static bool WasLevelForcedQuit();
    static void SetLevelForcedQuit(bool forcedQuit);
    static float GetLevelBestTime(int level);
    // Only a strictly better (lower) time is written.
    static void SetLevelBestTime(int level, float time);
    static int GetLevelStars(int level);
    // Only more stars are written; keeps the map and the total in step.
    static void SetLevelStars(int level, int stars);
    static OrderedIntMap GetLevelsStars();
    static void SetLevelsStars(const OrderedIntMap& map);
    static OrderedIntMap GetCachedLevelsStars();
    static int GetTotalStars();
    static void AddTotalStars(int amount);

    // Review.
    static bool IsGameReviewed();
    static void SetGameReviewed();
    // The smallest date-time when never reviewed.
    static DateTime GetLastReview();
    static void SetLastReview();

    // Online identity.
    static std::optional<std::string> GetCachedPlayerId();
    static void SetPlayerId(const std::string& playerId);
    static std::string GetCachedSocialPlayerName();
    static void SetSocialPlayerName(const std::string& name);
    static std::optional<std::string> GetCachedNickname();
    static void SetNickname(const std::string& nickname);
    // The nickname when set and not empty, else the social player name.
    static std::string GetCachedPlayerName();
    static std::string GetFirebaseToken();
    static void SetFirebaseToken(const std::string& token);
    // Stores "Blue" at the first read on a device without a colour.
    static std::string GetCachedColorName();
    static void SetColorName(const std::string& colorName);
    static bool IsKingdomTutorialWatched();
    static void SetKingdomTutorialWatched();
    static int GetKingdomLevel();
    static void SetKingdomLevel(int level);

    // The caches live for the process; tests that swap the store clear them.
    static void ResetCachesForTests();

  private:
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static int AddToStored(const std::string& key, int defaultValue, int amount);
    static DateTime ReadInstant(const std::string& key, const DateTime& defaultValue);
    static OrderedIntMap ReadLevelsStars();
    static OrderedIntMap KeepLevelsThatExist(const OrderedIntMap& map);
    static std::string LevelKey(const std::string& stem, int level);

    static inline DateTime cachedLifeLostTime = DateTime::MinValue();
    static inline int cachedLives = -1;
    static inline int cachedBottles = -1;
    static inline int cachedHams = -1;
    static inline int cachedPeppers = -1;
    static inline int cachedMushrooms = -1;
    static inline int cachedVibrationOn = -1;
    static inline int cachedKingdomTutorial = -1;
    static inline std::optional<std::string> lifeAdTime;
    static inline std::optional<std::string> bottlesAdTime;
    static inline OrderedIntMap cachedLevelsStars;
    static inline std::optional<std::string> cachedPlayerId;
    static inline std::optional<std::string> cachedSocialPlayerName;
    static inline std::optional<std::string> cachedNickname;
    static inline std::optional<std::string> cachedColorName;
};
