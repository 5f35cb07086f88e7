#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace engine {

// The game's key-value preferences (int, float and text under text keys).
// A get of a missing key, or of a key stored with another type, yields the
// default passed in. Until a store is installed an in-memory one is used.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // The text under key; none when the key is missing or holds another type.
    static std::optional<std::string> FindString(const std::string& key);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Installs a store; nullptr installs a fresh in-memory one.
    static void Use(std::shared_ptr<PrefsStore> store);
    // Opens FOLDER/prefs.sqlite3. When it cannot be used the reason is logged and
    // an in-memory store takes its place, so the run goes on. Returns whether
    // the database is in use.
    static bool UseFolder(const std::filesystem::path& folder);
    static PrefsStore& Store();
    static std::vector<std::pair<std::string, PrefValue>> Entries();

  private:
    static void Write(const std::string& key, const PrefValue& value);
};

}  // namespace engine
