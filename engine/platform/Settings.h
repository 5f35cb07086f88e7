#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

// Build and deployment values: server address and credentials, advert ids,
// store and share links. Layers, later ones winning: built-in (secrets empty),
// shipped content/data/settings.json, the user's settings file, then
// environment variables PURLOCAT_<UPPER_SNAKE_KEY>. Values are texts or lists
// of texts. Secret values never appear in a log line or in Dump().
class Settings : public Service<Settings> {
  public:
    static constexpr const char* SERVER_BASE_URL = "serverBaseUrl";
    // A PEM file of one more trusted root for the server (tests, private servers).
    static constexpr const char* SERVER_CA_FILE = "serverCaFile";
    static constexpr const char* API_KEY = "apiKey";
    static constexpr const char* API_SECRET = "apiSecret";
    static constexpr const char* REWARDED_BOTTLES_AD_UNIT_ID = "rewardedBottlesAdUnitId";
    static constexpr const char* REWARDED_LIFE_AD_UNIT_ID = "rewardedLifeAdUnitId";
    static constexpr const char* INTERSTITIAL_AD_UNIT_ID = "interstitialAdUnitId";
    static constexpr const char* REWARDED_SECOND_CHANCE_AD_UNIT_ID = "rewardedSecondChanceAdUnitId";
    static constexpr const char* TEST_DEVICE_IDS = "testDeviceIds";
    static constexpr const char* ANDROID_STORE_LINK = "androidStoreLink";
    static constexpr const char* IOS_STORE_LINK = "iosStoreLink";
    // The Android store's address, to which an app's page path is added.
    static constexpr const char* ANDROID_STORE_HOST = "androidStoreHost";
    static constexpr const char* LEVEL_SHARE_LINKS = "levelShareLinks";
    // The player's name for the local game-services sign-in (else the system user's).
    static constexpr const char* PLAYER_NAME = "playerName";
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* MASK = "***";
    // A settings file is a handful of texts; anything larger is not one.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    using Value = std::variant<std::string, std::vector<std::string>>;

    // Every known key with its built-in value; the credentials marked secret.
    Settings();

    // Layers a JSON object over the values. A missing file returns false
    // quietly; one that cannot be read (see InputFile.h) or is malformed is
    // logged and changes nothing. A member of the wrong type (neither text,
    // number, bool nor list of texts) is skipped.
    bool MergeFile(const std::filesystem::path& file);
    bool MergeText(const std::string& jsonText, const std::string& sourceName);
    // PURLOCAT_<UPPER_SNAKE_KEY> for every key; a list takes a JSON array or
    // comma-separated texts.
    void ApplyEnvironment();

    bool Has(const std::string& key) const;
    // A list reads as its texts joined by commas.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // A text reads as a one-entry list (none when empty).
    std::vector<std::string> GetStringList(const std::string& key) const;
    void Set(const std::string& key, Value value);

    void MarkSecret(const std::string& key);
    bool IsSecret(const std::string& key) const;
    // One JSON object of every value; secrets that are set show as MASK.
    std::string Dump() const;

    // "serverBaseUrl" -> "PURLOCAT_SERVER_BASE_URL".
    static std::string EnvironmentName(const std::string& key);

    // The settings of this run, loaded by Load() at first use.
    static std::shared_ptr<Settings> MakeDefault();
    using Service<Settings>::Install;
    static void Install(Settings settings);
    // Built-in, shipped defaults, then `userFile` (the command line's
    // --settings) or else the config folder's settings.json, then the environment.
    // A `userFile` was asked for by name, so one that is missing, unreadable or
    // malformed throws InputFileError; the config folder's file only warns.
    static Settings Load(const std::optional<std::filesystem::path>& userFile = std::nullopt);

  private:
    std::map<std::string, Value> values;
    std::set<std::string> secrets;
};

}  // namespace engine
