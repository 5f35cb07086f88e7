/*
 * Checks the saved-progress facade against a store and a clock that the test fixture controls.
 * Most tests plant raw values through PlayerPrefs, call the facade, then compare its answer with
 * the stored text or number and sometimes with the store's read and transaction counts. Two layers
 * of state matter: the stored entries and the facade's cached copies of them. Restart drops the
 * copies and keeps the entries, so a value planted behind the facade after a cached read stays
 * unseen until Restart. Time moves only when a test advances the clock, which lets stored instants
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/LivesTimer.h"

using engine::PlayerPrefs;
using state_test::PrefsFixture;
using namespace std::chrono_literals;

namespace {

// Ticks of 2025-01-01 UTC with the UTC kind in bit 62: 638712864000000000 + 4611686018427387904 =
// 5250398882427387904.
constexpr const char* NEW_YEAR_UTC_TEXT = "5250398882427387904";
// The largest date-time with no kind bits set. As the refill clock's value it means that the clock
// is stopped.
constexpr const char* MAX_TEXT = "3155378975999999999";

}  // namespace

using CustomPlayerPrefsTest = PrefsFixture;

// Runs against an empty store. The colour getter must stay out of this list: its first read stores
// "Blue", which would break the closing check that nothing was written.
TEST_F(CustomPlayerPrefsTest, FreshInstallDefaults) {
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 5);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 5);
    EXPECT_TRUE(CustomPlayerPrefs::GetCachedLifeLostTime().IsMaxValue());
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedHams(), 1);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPeppers(), 1);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedMushrooms(), 1);
    EXPECT_TRUE(CustomPlayerPrefs::IsMusicOn());
    EXPECT_TRUE(CustomPlayerPrefs::IsSoundsOn());
    EXPECT_TRUE(CustomPlayerPrefs::IsVibrationsOn());
    EXPECT_TRUE(CustomPlayerPrefs::IsMiniMapEnabled());
    EXPECT_TRUE(CustomPlayerPrefs::IsAllLivesNotificationsOn());
    EXPECT_TRUE(CustomPlayerPrefs::IsLevelChangeNotificationsOn());
    EXPECT_FALSE(CustomPlayerPrefs::IsPrivacyPolicyAccepted());
    EXPECT_FALSE(CustomPlayerPrefs::IsKingdomTutorialWatched());
    EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), 3);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelFinished(), 0);
    // The largest float stands for no record, so an ordinary finite time beats it without a
    // special case.
    EXPECT_EQ(CustomPlayerPrefs::GetLevelBestTime(4), std::numeric_limits<float>::max());
    EXPECT_TRUE(CustomPlayerPrefs::GetCachedLevelsStars().empty());
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLastLifeAdTime(), "0");
    EXPECT_FALSE(CustomPlayerPrefs::GetCachedPlayerId().has_value());
    // The last review defaults to the smallest date-time, while the refill clock above defaults to
    // the largest.
    EXPECT_TRUE(CustomPlayerPrefs::GetLastReview().IsMinValue());
    // Reading defaults wrote nothing.
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

// A flag is true for exactly 1, not for any nonzero number, so a stored 2 or -1 reads as off.
TEST_F(CustomPlayerPrefsTest, BooleansAreTrueOnlyForAStoredOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        // The flag getters cache their answer. Without a restart the later cases would still see
        // the result of the first one.
        Restart();
        PlayerPrefs::SetInt(CustomPlayerPrefs::vibrationsOnKey, c.stored);
        PlayerPrefs::SetInt(CustomPlayerPrefs::musicOnKey, c.stored);
        EXPECT_EQ(CustomPlayerPrefs::IsVibrationsOn(), c.expected);
        // This getter returns the stored number itself, so 2 comes back as 2 although the boolean
        // getter calls it false.
        EXPECT_EQ(CustomPlayerPrefs::GetVibrationOn(), c.stored);
        EXPECT_EQ(CustomPlayerPrefs::IsMusicOn(), c.expected);
    }
    CustomPlayerPrefs::SetVibrationsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(CustomPlayerPrefs::vibrationsOnKey), 0);
    CustomPlayerPrefs::DeclinePrivacyPolicy();
    // The fallback of 9 tells a stored 0 from a missing key: declining must write the 0.
    EXPECT_EQ(PlayerPrefs::GetInt(CustomPlayerPrefs::privacyPolicyAcceptedKey, 9), 0);
}

// The store counts reads per key, so three rounds of cached getters must leave each count at one.
TEST_F(CustomPlayerPrefsTest, CachedValuesReadTheStoreOnce) {
    PlayerPrefs::SetInt(CustomPlayerPrefs::vibrationsOnKey, 1);
    PlayerPrefs::SetInt(CustomPlayerPrefs::bottlesKey, 70);
    for (int i = 0; i < 3; ++i) {
        CustomPlayerPrefs::IsVibrationsOn();
        CustomPlayerPrefs::GetCachedBottles();
        CustomPlayerPrefs::GetCachedLives();
        CustomPlayerPrefs::GetCachedLifeLostTime();
    }
    // Lives and the refill clock have nothing stored here, yet their defaults are cached after one
    // read. Reading the clock also depends on the number of lives, and that check must not cost a
    // second read of the lives key.
    EXPECT_EQ(store->reads[CustomPlayerPrefs::vibrationsOnKey], 1);
    EXPECT_EQ(store->reads[CustomPlayerPrefs::bottlesKey], 1);
    EXPECT_EQ(store->reads[CustomPlayerPrefs::livesKey], 1);
    EXPECT_EQ(store->reads[CustomPlayerPrefs::lifeLostTimeKey], 1);
    // A value changed behind the facade's back is not seen through the cache.
    PlayerPrefs::SetInt(CustomPlayerPrefs::bottlesKey, 5);
    // The cached getter keeps 70 while the plain getter goes to the store and finds 5. Code that
    // needs the current stored value has to use the plain one.
    EXPECT_EQ(CustomPlayerPrefs::GetCachedBottles(), 70);
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 5);
}

// A missing player id is not remembered as missing, so each call asks the store again until an id
// is found.
TEST_F(CustomPlayerPrefsTest, TextsWithNothingStoredAreReadAgainOnEveryCall) {
    EXPECT_FALSE(CustomPlayerPrefs::GetCachedPlayerId().has_value());
    EXPECT_FALSE(CustomPlayerPrefs::GetCachedPlayerId().has_value());
    EXPECT_EQ(store->reads[CustomPlayerPrefs::PLAYER_ID_KEY], 2);
    // Stored by someone else: the next call sees it.
    PlayerPrefs::SetString(CustomPlayerPrefs::PLAYER_ID_KEY, "p-1");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), "p-1");
    CustomPlayerPrefs::SetPlayerId("p-2");
    // Taken after the setter, so the comparison below shows that the setter filled the cache and
    // the getter needed no further read.
    const int reads = store->reads[CustomPlayerPrefs::PLAYER_ID_KEY];
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerId(), "p-2");
    EXPECT_EQ(store->reads[CustomPlayerPrefs::PLAYER_ID_KEY], reads);
    EXPECT_EQ(PlayerPrefs::GetString(CustomPlayerPrefs::PLAYER_ID_KEY), "p-2");

    // The social name defaults to "" and so is cached after its first read.
    CustomPlayerPrefs::GetCachedSocialPlayerName();
    CustomPlayerPrefs::GetCachedSocialPlayerName();
    EXPECT_EQ(store->reads[CustomPlayerPrefs::SOCIAL_PLAYER_NAME_KEY], 1);
}

TEST_F(CustomPlayerPrefsTest, PlayerNamePrefersANonEmptyNickname) {
    CustomPlayerPrefs::SetSocialPlayerName("Social");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerName(), "Social");
    // An empty nickname counts as no nickname, even though it is stored, so the social name still
    // shows.
    CustomPlayerPrefs::SetNickname("");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerName(), "Social");
    CustomPlayerPrefs::SetNickname("Purlo");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedPlayerName(), "Purlo");
}

// This getter also writes: with no colour stored it saves its default, and the choice is then
// fixed in the store.
TEST_F(CustomPlayerPrefsTest, FirstColourReadStoresBlue) {
    EXPECT_EQ(CustomPlayerPrefs::GetCachedColorName(), "Blue");
    EXPECT_EQ(PlayerPrefs::GetString(CustomPlayerPrefs::COLOR_NAME_KEY), "Blue");
    // Drops the cached "Blue", otherwise the planted "Red" would not be read.
    Restart();
    PlayerPrefs::SetString(CustomPlayerPrefs::COLOR_NAME_KEY, "Red");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedColorName(), "Red");
}

// An adder reads the stored number, adds the amount and updates both store and cache. Only lives
// are held at zero or above, and five is no upper limit for them.
TEST_F(CustomPlayerPrefsTest, AddersReadTheStoreAndHaveOnlyTheLivesFloor) {
    struct Case {
        const char* name;
        int start;
        int amount;
        int expected;
    };
    // Worked sums: 3 - 10 = -7 becomes 0, 5 + 3 stays 8, 1 - 1 = 0, and 5 plus the largest int
    // stops at the largest int instead of wrapping to a negative count.
    const Case livesCases[] = {
        {"lost below zero", 3, -10, 0},
        {"bought over five", 5, 3, 8},
        {"exactly zero", 1, -1, 0},
        {"no overflow", 5, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : livesCases) {
        SCOPED_TRACE(c.name);
        // Planted without a restart on purpose: the cache still holds the previous case's result,
        // so the sum is right only if the adder starts from the store.
        PlayerPrefs::SetInt(CustomPlayerPrefs::livesKey, c.start);
        CustomPlayerPrefs::AddLives(c.amount);
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.expected);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), c.expected);
    }

    PlayerPrefs::SetInt(CustomPlayerPrefs::bottlesKey, 1000);
    CustomPlayerPrefs::AddBottles(-1500);
    // Bottles have no floor: 1000 - 1500 is kept as -500.
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), -500);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedBottles(), -500);

    // Adders start from the store, not from a stale cache.
    CustomPlayerPrefs::GetCachedHams();
    // The cache holds the default 1 and the store now holds 4. Adding to the store gives 5, adding
    // to the cache would give 2.
    PlayerPrefs::SetInt(CustomPlayerPrefs::hamsKey, 4);
    CustomPlayerPrefs::AddHams(1);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedHams(), 5);
    // Nothing is stored for these yet, so the adders start from the defaults: peppers 1 - 1 = 0,
    // mushrooms 1 + 2 = 3, and the next ad 3 - 1 = 2.
    CustomPlayerPrefs::AddPeppers(-1);
    CustomPlayerPrefs::AddMushrooms(2);
    EXPECT_EQ(CustomPlayerPrefs::GetPeppers(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedMushrooms(), 3);
    CustomPlayerPrefs::AddNextAd(-1);
    EXPECT_EQ(CustomPlayerPrefs::GetNextAd(), 2);
}

// Setters of records compare before they write: the finished level only rises and a best time only
// falls. Equal or worse values are ignored, so callers can report each result without checking
// first.
TEST_F(CustomPlayerPrefsTest, RecordsOnlyImprove) {
    CustomPlayerPrefs::SetLevelFinished(5);
    CustomPlayerPrefs::SetLevelFinished(5);
    CustomPlayerPrefs::SetLevelFinished(3);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelFinished(), 5);

    CustomPlayerPrefs::SetLevelBestTime(2, 40.5f);
    CustomPlayerPrefs::SetLevelBestTime(2, 40.5f);
    CustomPlayerPrefs::SetLevelBestTime(2, 50.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelBestTime(2), 40.5f);
    CustomPlayerPrefs::SetLevelBestTime(2, 39.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelBestTime(2), 39.0f);
    // The key text is part of the save format. Best times put an underscore before the level
    // number, while the tutorial key below does not, and a changed spelling would lose players'
    // stored progress.
    EXPECT_TRUE(PlayerPrefs::HasKey("levelBestTime_2"));

    CustomPlayerPrefs::CompleteLevelTutorial(3);
    EXPECT_TRUE(CustomPlayerPrefs::IsLevelTutorialCompleted(3));
    EXPECT_FALSE(CustomPlayerPrefs::IsLevelTutorialCompleted(4));
    EXPECT_EQ(PlayerPrefs::GetInt("levelTutorialCompleted3"), 1);
}

TEST_F(CustomPlayerPrefsTest, LevelStarsKeepMapAndTotalInStep) {
    // The total moves by the gain, not by the new value: 1, then 1 + 2 = 3, then 3 + (3 - 1) = 5.
    CustomPlayerPrefs::SetLevelStars(12, 1);
    CustomPlayerPrefs::SetLevelStars(4, 2);
    CustomPlayerPrefs::SetLevelStars(12, 3);  // replaces in place, adds 2
    EXPECT_EQ(PlayerPrefs::GetString("levelsStars"), R"({"keys":[12,4],"values":[3,2]})");
    EXPECT_EQ(PlayerPrefs::GetInt("levelsStars12"), 3);
    EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), 5);

    CustomPlayerPrefs::SetLevelStars(12, 2);  // fewer: nothing changes
    CustomPlayerPrefs::SetLevelStars(4, 2);   // equal: nothing changes
    EXPECT_EQ(PlayerPrefs::GetString("levelsStars"), R"({"keys":[12,4],"values":[3,2]})");
    EXPECT_EQ(PlayerPrefs::GetInt("levelsStars12"), 3);
    EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), 5);

    const OrderedIntMap map = CustomPlayerPrefs::GetLevelsStars();
    ASSERT_EQ(map.size(), 2u);
    // The map keeps insertion order, so level 12 stays ahead of level 4 even after its value was
    // replaced.
    EXPECT_EQ(map.begin()->first, 12);
    EXPECT_EQ(map.at(4), 2);
}

TEST_F(CustomPlayerPrefsTest, StoredMapIsLoadedBeforeANewEntry) {
    // The arrays differ in length. Keys pair with values by position, so level 7 has no partner
    // and is left out.
    PlayerPrefs::SetString("levelsStars", R"({"keys":[4,7],"values":[3]})");
    PlayerPrefs::SetInt("levelsStars4", 3);
    const OrderedIntMap loaded = CustomPlayerPrefs::GetCachedLevelsStars();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.at(4), 3);

    // After a restart the map exists only in the store. A setter that skipped loading it would
    // write a map with level 9 alone and lose level 4.
    Restart();
    CustomPlayerPrefs::SetLevelStars(9, 1);
    EXPECT_EQ(PlayerPrefs::GetString("levelsStars"), R"({"keys":[4,9],"values":[3,1]})");
}

// The per-level keys back up the map. When its text can't be used, the map is put together again
// from them and the failure is logged.
TEST_F(CustomPlayerPrefsTest, UnreadableMapIsRebuiltFromPerLevelStars) {
    // Five ways to be unusable: malformed JSON, keys that are no array, a root that is no object,
    // a fractional key and missing keys.
    const char* broken[] = {"{not json", R"({"keys":"4","values":[3]})", "[1,2]",
                            R"({"keys":[4.5],"values":[3]})", R"({"values":[3]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Restart();
        // The previous round raised level 2 to three stars. Left in place, that would turn the win
        // below into a change of nothing.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("levelsStars1", 3);
        PlayerPrefs::SetInt("levelsStars2", 1);
        PlayerPrefs::SetInt("levelsStars80", 2);
        // Matches the planted stars: 3 + 1 + 2 = 6.
        PlayerPrefs::SetInt("totalStars", 6);
        PlayerPrefs::SetString("levelsStars", text);
        logLines.clear();

        const OrderedIntMap map = CustomPlayerPrefs::GetCachedLevelsStars();
        EXPECT_EQ(map.size(), 3u);
        EXPECT_EQ(map.at(80), 2);
        EXPECT_FALSE(logLines.empty());
        // A later win adds to the rebuilt map, not to an empty one.
        CustomPlayerPrefs::SetLevelStars(2, 3);
        // Level 2 rises from 1 to 3 in its old position, and the total goes from 6 to 6 + 2 = 8.
        EXPECT_EQ(PlayerPrefs::GetString("levelsStars"), R"({"keys":[1,2,80],"values":[3,3,2]})");
        EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), 8);
    }
}

// The store counts applied transactions. Values that depend on each other go out together, so an
// interrupted save can't leave, say, a map that disagrees with the total.
TEST_F(CustomPlayerPrefsTest, ChangesOfSeveralKeysAreOneTransaction) {
    CustomPlayerPrefs::SetLevelStars(3, 2);
    EXPECT_EQ(store->applies, 1);  // the level's stars, the map and the total
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(store->applies, 2);  // the lives and the refill clock
    CustomPlayerPrefs::SetLevelForcedQuit(true);
    EXPECT_EQ(store->applies, 3);
}

// Out-of-range numbers are clamped when read, with a log line: finished level to 0..80, stars to
// 0..3, lives and total stars to zero or more.
TEST_F(CustomPlayerPrefsTest, StoredValuesAreReadIntoTheirRange) {
    constexpr int BIG = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        int stored;
        // A function object lets plain getters and the lambdas that supply a level number share
        // one table.
        std::function<int()> read;
        int expected;
    };
    const std::vector<Case> cases = {
        {"levelFinished", BIG, CustomPlayerPrefs::GetLevelFinished, 80},
        {"levelFinished", -3, CustomPlayerPrefs::GetLevelFinished, 0},
        {"levelsStars1", BIG, [] { return CustomPlayerPrefs::GetLevelStars(1); }, 3},
        {"levelsStars1", -1, [] { return CustomPlayerPrefs::GetLevelStars(1); }, 0},
        {"lives", -5, CustomPlayerPrefs::GetCachedLives, 0},
        {"totalStars", -9, CustomPlayerPrefs::GetTotalStars, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Needed before planting, because the cached lives getter would otherwise answer from
        // memory.
        Restart();
        logLines.clear();
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_FALSE(logLines.empty());
    }
    // A level's stars out of range never count twice: no more stars, no new total.
    Restart();
    PlayerPrefs::SetInt("levelsStars1", BIG);
    PlayerPrefs::SetInt("totalStars", 3);
    // The stored number reads as 3, so three new stars are no improvement and the total keeps its
    // 3.
    CustomPlayerPrefs::SetLevelStars(1, 3);
    EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), 3);
}

// NaN compares false with every time and a negative record lies below every real one, so neither
// could be beaten. Infinity is not a usable record either, so all four read as the largest float.
TEST_F(CustomPlayerPrefsTest, BestTimesThatCannotBeBeatenReadAsNoRecord) {
    for (const float stored :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), -1.0f,
          std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        // Planted again in each round without a restart, which works because best times are read
        // from the store, not from a cache.
        PlayerPrefs::SetFloat("levelBestTime_5", stored);
        EXPECT_EQ(CustomPlayerPrefs::GetLevelBestTime(5), std::numeric_limits<float>::max());
        CustomPlayerPrefs::SetLevelBestTime(5, 42.0f);
        EXPECT_EQ(CustomPlayerPrefs::GetLevelBestTime(5), 42.0f);
    }
}

// With fewer than five lives a stopped clock would never refill them, and one set far ahead would
// hold them back for ages. The cached getter therefore replaces such a value with the present
// instant.
TEST_F(CustomPlayerPrefsTest, AStoppedOrFutureRefillClockWithLivesMissingRunsFromNow) {
    // Roughly 950 years ahead, yet still a valid date-time, so this case tests the future rule and
    // not the parser.
    const std::string farAhead = DateTime::UtcNow().AddSeconds(3.0e10).ToStoredText();
    // The long number parses as an integer, but its low 62 bits exceed the largest date-time, so
    // it is as unreadable as "garbage".
    for (const std::string& clockText : {std::string(MAX_TEXT), std::string("garbage"),
                                         std::string("9223372036854775807"), farAhead}) {
        SCOPED_TRACE(clockText);
        Restart();
        // Taken inside the loop because each round moves the clock on by an hour.
        const std::string now = DateTime::UtcNow().ToStoredText();
        PlayerPrefs::SetInt("lives", 3);
        PlayerPrefs::SetString("lifeLostTime", clockText);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLifeLostTime().ToStoredText(), now);
        // And so the lives come back.
        clock->Advance(std::chrono::seconds(2 * 1800));
        // 3600 seconds are two refill periods of 1800, so 3 + 2 = 5.
        LivesTimer::CheckLives();
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 5);
    }
}

TEST_F(CustomPlayerPrefsTest, StarsMapHoldsOnlyLevelsThatExist) {
    // Levels 0, 81 and -2 fall outside 1..80 and are dropped. Level 4 appears twice: it keeps its
    // first position and ends with its last value, 2.
    PlayerPrefs::SetString("levelsStars", R"({"keys":[0,4,81,-2,7,4],"values":[3,9,3,3,1,2]})");
    const OrderedIntMap map = CustomPlayerPrefs::GetCachedLevelsStars();
    EXPECT_EQ(Utils::DictionaryToJson(map), R"({"keys":[4,7],"values":[2,1]})");
    EXPECT_FALSE(logLines.empty());

    // A huge stored map (a million entries) neither slows the next win nor
    // grows the map beyond the levels.
    Restart();
    std::string keys;
    std::string values;
    for (int i = 1; i <= 1000000; ++i) {
        keys += (i > 1 ? "," : "") + std::to_string(i);
        values += (i > 1 ? ",1" : "1");
    }
    PlayerPrefs::SetString("levelsStars", "{\"keys\":[" + keys + "],\"values\":[" + values + "]}");
    // The level's own key says one star, so the three stars set next are a gain and the map really
    // gets loaded and written.
    PlayerPrefs::SetInt("levelsStars2", 1);
    CustomPlayerPrefs::SetLevelStars(2, 3);
    EXPECT_LE(CustomPlayerPrefs::GetCachedLevelsStars().size(), 80u);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLevelsStars().at(2), 3);
}

// Three forms are in use: UTC date-time text for the forced quit, local date-time text for the
// last review, and Unix milliseconds as text for the ad times.
TEST_F(CustomPlayerPrefsTest, InstantsAreStoredInTheirDocumentedForms) {
    CustomPlayerPrefs::SetLevelForcedQuit(true);
    EXPECT_TRUE(CustomPlayerPrefs::WasLevelForcedQuit());
    EXPECT_EQ(PlayerPrefs::GetString("levelForcedQuitTime"), NEW_YEAR_UTC_TEXT);
    CustomPlayerPrefs::SetLevelForcedQuit(false);
    EXPECT_EQ(PlayerPrefs::GetInt("levelForcedQuit"), 0);
    // Clearing the flag also resets the instant to the largest date-time, so no old leaving time
    // survives.
    EXPECT_EQ(PlayerPrefs::GetString("levelForcedQuitTime"), MAX_TEXT);

    CustomPlayerPrefs::SetLastReview();
    // The local kind sets the top bit, which makes the signed number negative: 638712864000000000
    // - 9223372036854775808 = -8584659172854775808.
    EXPECT_EQ(PlayerPrefs::GetString("lastReviewTime"), "-8584659172854775808");
    EXPECT_EQ(CustomPlayerPrefs::GetLastReview().Ticks(), DateTime::UtcNow().Ticks());

    clock->Advance(1234ms);
    CustomPlayerPrefs::SetLastLifeAdTime();
    CustomPlayerPrefs::SetLastBottlesAdTime();
    // 1735689600000 for the new year plus the 1234 milliseconds just advanced.
    EXPECT_EQ(PlayerPrefs::GetString("lifeAdTime"), "1735689601234");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLastBottlesAdTime(), "1735689601234");
}

// Text that merely starts with digits, such as "12abc", is rejected as a whole. Each failed read
// adds one log line, hence exactly two.
TEST_F(CustomPlayerPrefsTest, UnreadableInstantsReadAsTheirDefaultsWithALogLine) {
    PlayerPrefs::SetString("lifeLostTime", "soon");
    PlayerPrefs::SetString("lastReviewTime", "12abc");
    EXPECT_TRUE(CustomPlayerPrefs::GetLifeLostTime().IsMaxValue());
    EXPECT_TRUE(CustomPlayerPrefs::GetLastReview().IsMinValue());
    EXPECT_EQ(logLines.size(), 2u);
}

// The refill clock: runs exactly while fewer than five lives are left.
TEST_F(CustomPlayerPrefsTest, LivesWritesStartAndStopTheClock) {
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(PlayerPrefs::GetString("lifeLostTime"), NEW_YEAR_UTC_TEXT);

    clock->Advance(600s);
    // Only the drop from full starts the clock. Restarting it at each loss would throw away the
    // 600 seconds already waited.
    CustomPlayerPrefs::AddLives(-1);  // running: keeps its instant
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLifeLostTime().Ticks(),
              DateTime::FromTimePoint(state_test::NEW_YEAR_2025).Ticks());

    CustomPlayerPrefs::AddLives(2);  // back at five: stopped
    EXPECT_EQ(PlayerPrefs::GetString("lifeLostTime"), MAX_TEXT);
    CustomPlayerPrefs::AddLives(3);  // eight, still stopped
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 8);
    EXPECT_TRUE(CustomPlayerPrefs::GetCachedLifeLostTime().IsMaxValue());
}

// The write comes before anything has loaded the clock. It must look in the store first, or it
// would take the clock for stopped and start it 1000 seconds late.
TEST_F(CustomPlayerPrefsTest, LivesWriteAfterRestartKeepsTheRunningClock) {
    CustomPlayerPrefs::AddLives(-2);
    clock->Advance(1000s);
    Restart();  // the clock is in the store, not in memory
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(PlayerPrefs::GetString("lifeLostTime"), NEW_YEAR_UTC_TEXT);
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 2);
}

// After a forced quit the life is taken later than the level was left. If that loss starts the
// clock, it starts at the leaving time; a clock already running is not moved.
TEST_F(CustomPlayerPrefsTest, ForcedQuitClockRules) {
    struct Case {
        const char* name;
        int livesBefore;
        bool clockRunning;
        int expectedLives;
        bool clockAtLeaving;  // else unchanged
    };
    const Case cases[] = {
        {"from five: clock starts when the level was left", 5, false, 4, true},
        {"from three: running clock unchanged", 3, true, 2, false},
        {"at zero: stays zero, clock unchanged", 0, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        Restart();
        // The previous case advanced the clock by 40 minutes, so it is set back along with the
        // store and the cache.
        clock->Set(state_test::NEW_YEAR_2025);
        PlayerPrefs::SetInt("lives", c.livesBefore);
        const DateTime earlier = DateTime::UtcNow().AddSeconds(-100);
        if (c.clockRunning) CustomPlayerPrefs::SetLifeLostTime(earlier);
        CustomPlayerPrefs::SetLevelForcedQuit(true);
        const DateTime leftAt = DateTime::UtcNow();
        clock->Advance(40min);
        CustomPlayerPrefs::AddLives(-1);
        // The pair below reads the instant through the cache and from the store, since a write has
        // to update both.
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.expectedLives);
        const DateTime expected = c.clockAtLeaving ? leftAt : earlier;
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLifeLostTime().Ticks(), expected.Ticks());
        EXPECT_EQ(CustomPlayerPrefs::GetLifeLostTime().Ticks(), expected.Ticks());
    }
}

// The flag is set but its instant is missing. Using the missing instant's default would leave the
// clock stopped with four lives, so the present time is used instead.
TEST_F(CustomPlayerPrefsTest, ForcedQuitWithoutItsInstantStillStartsTheClock) {
    PlayerPrefs::SetInt("levelForcedQuit", 1);
    CustomPlayerPrefs::AddLives(-1);
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 4);
    EXPECT_EQ(PlayerPrefs::GetString("lifeLostTime"), NEW_YEAR_UTC_TEXT);
}

TEST_F(CustomPlayerPrefsTest, SetLivesIsUnboundedAndDrivesTheClock) {
    CustomPlayerPrefs::SetLives(3);
    EXPECT_EQ(PlayerPrefs::GetString("lifeLostTime"), NEW_YEAR_UTC_TEXT);
    CustomPlayerPrefs::SetLives(-2);
    // Unlike the adder, this setter has no floor and caches -2 as given. Read from the store after
    // a restart, a negative count would become 0.
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), -2);
    CustomPlayerPrefs::SetLives(5);
    EXPECT_TRUE(CustomPlayerPrefs::GetLifeLostTime().IsMaxValue());
}

// The per-level key is the map's key plus the level number, so the names differ only by that
// suffix. Reading either with the wrong type yields the fallback.
TEST_F(CustomPlayerPrefsTest, PerLevelStarsAndTheMapAreSeparateKeys) {
    CustomPlayerPrefs::SetLevelStars(12, 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("levelsStars12"));
    EXPECT_TRUE(PlayerPrefs::HasKey("levelsStars"));
    EXPECT_EQ(PlayerPrefs::GetInt("levelsStars", -1), -1);  // a text, not an int
    EXPECT_EQ(PlayerPrefs::GetString("levelsStars12", "none"), "none");
}

TEST_F(CustomPlayerPrefsTest, KingdomTutorialIsACachedBoolean) {
    PlayerPrefs::SetInt(CustomPlayerPrefs::KINGDOM_TUTORIAL_WATCHED_KEY, 2);
    EXPECT_FALSE(CustomPlayerPrefs::IsKingdomTutorialWatched());
    // The getter above has just cached false, so the setter must replace the cached answer as well
    // as the stored 2.
    CustomPlayerPrefs::SetKingdomTutorialWatched();
    EXPECT_TRUE(CustomPlayerPrefs::IsKingdomTutorialWatched());
    EXPECT_EQ(PlayerPrefs::GetInt(CustomPlayerPrefs::KINGDOM_TUTORIAL_WATCHED_KEY), 1);
    CustomPlayerPrefs::SetKingdomLevel(7);
    EXPECT_EQ(CustomPlayerPrefs::GetKingdomLevel(), 7);
}
