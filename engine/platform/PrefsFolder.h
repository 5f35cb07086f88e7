#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/PrefsStatus.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

// What opening a folder's preference database gave: the store to use, whether
// it saves, and a message for the player when something had to be done.
struct PrefsOpening {
    std::shared_ptr<PrefsStore> store;
    PrefsStatus status = PrefsStatus::Saved;
    std::string notice;
};

// Opens FOLDER/prefs.sqlite3 and never loses what can still be read from it:
// a damaged database (or anything else in its place) is moved aside with the
// time in its name and its readable values carried into a new one; a
// read-only one is read into memory; when no database can be had at all, the
// store is memory.
class PrefsFolder {
  public:
    static inline const std::string RECOVERED_NOTICE =
        "Your saved game was damaged. Everything that could be read was kept, and the damaged "
        "file was put aside.";
    static inline const std::string READ_ONLY_NOTICE =
        "Your saved game can be read but not written: changes made now will not be kept.";
    static inline const std::string MEMORY_ONLY_NOTICE =
        "Your progress cannot be saved on this device: changes made now will not be kept.";

    static PrefsOpening Open(const std::filesystem::path& folder);
    // Renames FILE (and its journal files) to FILE.damaged-YYYYMMDD-HHMMSS in
    // UTC, a number added when that name is taken. Returns the new name, or an
    // empty path (and `error`) when it cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error);
};

}  // namespace engine
