/*
 * Signs in a local player without any network: an id kept in a file, plus a name from the settings
 * or the system account. Authenticate does its work at once, filling in the user, and only the
 * answer is posted to ServicePump, so the callback can already read the user. Once an id has been
 * obtained it stays in memory and the file is not consulted again.
 */
#include "engine/platform/GameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/ServicePump.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

constexpr std::size_t MAX_ID_LENGTH = 64;

bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH) return false;
    // The character is taken as unsigned because isalnum is undefined for negative values, which
    // non-ASCII bytes give where plain char is signed.
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string SystemUserName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    if (const char* name = std::getenv("USER")) return name;
    return "";
}

}  // namespace

std::shared_ptr<GameServices> GameServices::MakeDefault() {
    return std::make_shared<LocalGameServices>(DataPaths::DataFolder());
}

LocalGameServices::LocalGameServices(std::filesystem::path dataFolder)
    : folder(std::move(dataFolder)) {}

void LocalGameServices::Authenticate(AuthenticateCallback callback) {
    ++authentications;
    // A forced failure short-circuits, so no id is read or made.
    const bool success = !failing && LoadOrMakeId();
    if (success) {
        const std::string configured = Settings::Current().GetString(Settings::PLAYER_NAME);
        user.userName = configured.empty() ? SystemUserName() : configured;
    }
    ServicePump::Post([callback = std::move(callback), success] {
        if (callback) callback(success);
    });
}

bool LocalGameServices::LoadOrMakeId() {
    if (!user.id.empty()) return true;
    const std::filesystem::path file = folder / PLAYER_ID_FILE;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        // A file that cannot be opened leaves the line empty, which fails the check below and
        // leads to a new id.
        std::ifstream in(file);
        std::string kept;
        std::getline(in, kept);
        if (IsPlainId(kept)) {
            user.id = kept;
            return true;
        }
        Log::Warning("the kept player id in " + file.string() + " is not an id; a new one is made");
    }
    const std::string made = "local-" + Guid::NewGuid();
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << made << "\n";
        if (!out.flush()) {
            Log::Error("cannot keep a player id in " + folder.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("cannot keep a player id in " + folder.string() + ": " + error.message());
        return false;
    }
    // Set only after the rename, so an id that could not be kept is not used and the next call
    // tries again.
    user.id = made;
    return true;
}

}  // namespace engine
