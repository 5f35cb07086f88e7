#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PrefsStatus.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

// The game's key-value preferences (int, float and text under text keys).
// A get of a missing key, or of a key stored with another type, yields the
// default passed in. Until a store is installed an in-memory one is used.
//
// Writes reach the store at once, or, inside a PrefsTransaction, together
// when it ends. A write the store refuses is tried again a few times; if it
// still fails it is kept in memory (reads see it) and goes out with the next
// write, so a failing disk loses nothing that a later write can save.
class PlayerPrefs {
  public:
    static constexpr int WRITE_ATTEMPTS = 3;
    static inline const std::string UNSAVED_NOTICE =
        "Your progress could not be saved. The game keeps it and tries again.";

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
    // Tries again to store what earlier writes could not.
    static void Save();

    // Installs a store; nullptr installs a fresh in-memory one.
    static void Use(std::shared_ptr<PrefsStore> store);
    // Opens FOLDER/prefs.sqlite3 through PrefsFolder (recovering a damaged
    // one, reading a read-only one). Returns whether changes will be saved.
    static bool UseFolder(const std::filesystem::path& folder);
    static PrefsStore& Store();
    static std::vector<std::pair<std::string, PrefValue>> Entries();

    static PrefsStatus Status();
    // Whether some changes are in memory only, waiting for a write to succeed.
    static bool HasUnsavedChanges();
    // Messages for the player, each handed out once (the log has them too).
    static std::vector<std::string> TakeNotices();

  private:
    friend class PrefsTransaction;
    static void BeginTransaction();
    static void EndTransaction();
    static void Write(const std::string& key, std::optional<PrefValue> value);
    static void Flush();
};

}  // namespace engine
