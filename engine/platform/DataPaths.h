#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps the player's data, its settings and its shipped content.
class DataPaths {
  public:
    // --data-dir, else PURLOCAT_DATA_DIR, else $XDG_DATA_HOME/purlocat, else
    // ~/.local/share/purlocat.
    static std::filesystem::path DataFolder();
    // $XDG_CONFIG_HOME/purlocat, else ~/.config/purlocat.
    static std::filesystem::path ConfigFolder();
    // PURLOCAT_CONTENT_DIR, else the content/data folder of the source tree.
    static std::filesystem::path ContentFolder();

    // The command line's --data-dir; an empty path removes the override.
    static void SetDataFolderOverride(const std::filesystem::path& folder);
};

}  // namespace engine
