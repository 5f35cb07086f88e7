/*
 * Resolves the folders for player data, settings and content afresh on each call, from the
 * command-line override, environment variables and built-in fallbacks. It only computes paths;
 * creating a folder is left to the callers. The override is the one piece of shared state, and it
 * steers the data folder alone, so the settings folder stays put when it is set.
 */
#include "engine/platform/DataPaths.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr const char* APP_FOLDER = "purlocat";

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG rule: a relative base path is invalid and must be ignored.
std::filesystem::path XdgFolder(const char* variable, const char* homeFallback) {
    // With HOME=/home/u and the fallback .config, a base of /srv/c gives /srv/c/purlocat, while an
    // unset base or the relative one "conf" gives /home/u/.config/purlocat. Without HOME the
    // result is .purlocat under the current directory.
    const std::filesystem::path base = Environment(variable);
    if (!base.empty() && base.is_absolute()) {
        return base / APP_FOLDER;
    }
    const std::string home = Environment("HOME");
    if (!home.empty()) {
        return std::filesystem::path(home) / homeFallback / APP_FOLDER;
    }
    return std::filesystem::current_path() / (std::string(".") + APP_FOLDER);
}

}  // namespace

std::filesystem::path DataPaths::DataFolder() {
    if (!Override().empty()) {
        return Override();
    }
    // Taken as given, relative or not, and without the application folder appended.
    const std::string fromEnvironment = Environment("PURLOCAT_DATA_DIR");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DataPaths::ConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataPaths::ContentFolder() {
    const std::string fromEnvironment = Environment("PURLOCAT_CONTENT_DIR");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
#ifdef PURLOCAT_SOURCE_CONTENT_DIR
    return PURLOCAT_SOURCE_CONTENT_DIR;
#else
    // This file sits in engine/platform of the source tree.
    return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "data")
        .lexically_normal();
#endif
}

void DataPaths::SetDataFolderOverride(const std::filesystem::path& folder) {
    Override() = folder;
}

}  // namespace engine
