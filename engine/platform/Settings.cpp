/*
 * Builds the run's settings by laying sources over one map of keys, each later source replacing
 * whole values. Load sets the order: the constructor's built-in keys, the shipped file, the user's
 * file, then the environment. JSON passes through FromJson, which reduces each member to a text or
 * a list of texts. The type a key holds when the environment is applied decides how its variable
 * is read.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/InputFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Numbers and booleans keep their JSON spelling, so 12 gives "12" and true gives "true". Null,
// objects and arrays give none.
std::optional<std::string> AsText(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return value.dump();
    }
    return std::nullopt;
}

std::optional<Settings::Value> FromJson(const Json& value) {
    if (auto text = AsText(value)) {
        return Settings::Value{*text};
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const Json& entry : value) {
        auto text = AsText(entry);
        if (!text) {
            // One entry that is not a text, number or boolean rejects the whole list, so a list is
            // not shortened silently.
            return std::nullopt;
        }
        list.push_back(*text);
    }
    return Settings::Value{list};
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A JSON array is tried first, so that an entry may contain a comma: ["a","b,c"] gives "a" and
// "b,c". Anything else is split at commas with blanks dropped, so "a, ,b" gives "a" and "b".
std::vector<std::string> ParseList(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const Json parsed = Json::parse(trimmed, nullptr, false);
        if (!parsed.is_discarded()) {
            if (auto value = FromJson(parsed)) {
                if (auto* list = std::get_if<std::vector<std::string>>(&*value)) {
                    return *list;
                }
            }
        }
    }
    std::vector<std::string> list;
    std::stringstream stream(trimmed);
    std::string part;
    while (std::getline(stream, part, ',')) {
        part = Trim(part);
        if (!part.empty()) {
            list.push_back(part);
        }
    }
    return list;
}

bool IsJsonObject(const std::string& text) {
    const Json parsed = Json::parse(text, nullptr, false);
    return !parsed.is_discarded() && parsed.is_object();
}

}  // namespace

Settings::Settings() {
    // The empty entries matter: ApplyEnvironment visits only keys that are in the map, so a key
    // missing here and in the files cannot be set by a variable.
    for (const char* key :
         {SERVER_BASE_URL, SERVER_CA_FILE, API_KEY, API_SECRET, REWARDED_BOTTLES_AD_UNIT_ID,
          REWARDED_LIFE_AD_UNIT_ID, INTERSTITIAL_AD_UNIT_ID, REWARDED_SECOND_CHANCE_AD_UNIT_ID,
          ANDROID_STORE_LINK, IOS_STORE_LINK, ANDROID_STORE_HOST, PLAYER_NAME}) {
        values[key] = std::string();
    }
    // Held as lists from the start, which makes ApplyEnvironment pass their variables through
    // ParseList.
    values[TEST_DEVICE_IDS] = std::vector<std::string>();
    values[LEVEL_SHARE_LINKS] = std::vector<std::string>();
    MarkSecret(API_KEY);
    MarkSecret(API_SECRET);
}

bool Settings::MergeFile(const std::filesystem::path& file) {
    std::error_code error;
    // With the error code this does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    try {
        return MergeText(ReadInputFile(file, MAX_FILE_BYTES, "settings file"), file.string());
    } catch (const InputFileError& problem) {
        Log::Warning(std::string(problem.what()) + "; it is ignored");
        return false;
    }
}

bool Settings::MergeText(const std::string& jsonText, const std::string& sourceName) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const Json parsed = Json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // The text itself is not logged: it may hold secrets.
        Log::Warning("Settings in " + sourceName + " are not a JSON object; they are ignored");
        return false;
    }
    for (const auto& [key, member] : parsed.items()) {
        auto value = FromJson(member);
        if (!value) {
            Log::Warning("Setting \"" + key + "\" in " + sourceName +
                         " is neither a text nor a list of texts; it is ignored");
            continue;
        }
        // The type is replaced along with the value, and a list is not appended to.
        values[key] = std::move(*value);
    }
    return true;
}

void Settings::ApplyEnvironment() {
    for (auto& [key, value] : values) {
        const char* fromEnvironment = std::getenv(EnvironmentName(key).c_str());
        // Only an unset variable leaves the value alone; one set to nothing replaces it with an
        // empty text or list.
        if (fromEnvironment == nullptr) {
            continue;
        }
        if (std::holds_alternative<std::vector<std::string>>(value)) {
            value = ParseList(fromEnvironment);
        } else {
            value = std::string(fromEnvironment);
        }
    }
}

bool Settings::Has(const std::string& key) const {
    return values.count(key) != 0;
}

// The fallback serves an absent key only. A built-in key left empty returns the empty text.
std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return fallback;
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    std::string joined;
    for (const std::string& entry : std::get<std::vector<std::string>>(found->second)) {
        joined += (joined.empty() ? "" : ",") + entry;
    }
    return joined;
}

std::vector<std::string> Settings::GetStringList(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return text->empty() ? std::vector<std::string>{} : std::vector<std::string>{*text};
    }
    return std::get<std::vector<std::string>>(found->second);
}

void Settings::Set(const std::string& key, Value value) {
    values[key] = std::move(value);
}

void Settings::MarkSecret(const std::string& key) {
    secrets.insert(key);
}

bool Settings::IsSecret(const std::string& key) const {
    return secrets.count(key) != 0;
}

std::string Settings::Dump() const {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (IsSecret(key)) {
            // The same test fits both types: an empty text or empty list counts as unset and shows
            // as "".
            const bool set = std::visit([](const auto& v) { return !v.empty(); }, value);
            dump[key] = set ? MASK : "";
            continue;
        }
        // A structured binding cannot be captured directly by a C++17 lambda, hence the named copy
        // of the key.
        std::visit([&, name = key](const auto& v) { dump[name] = v; }, value);
    }
    return dump.dump();
}

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "PURLOCAT_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(key[i]);
        // An underscore goes only before a capital that follows a small letter or digit, so runs
        // of capitals stay together: "myURL2Go" ends as MY_URL2_GO.
        const bool wordStart = std::isupper(c) && i > 0 &&
                               (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) {
            name += '_';
        }
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::shared_ptr<Settings> Settings::MakeDefault() {
    return std::make_shared<Settings>(Load());
}

void Settings::Install(Settings settings) {
    Service<Settings>::Install(std::make_shared<Settings>(std::move(settings)));
}

Settings Settings::Load(const std::optional<std::filesystem::path>& userFile) {
    Settings settings;
    const std::filesystem::path shipped = DataPaths::ContentFolder() / FILE_NAME;
    if (!settings.MergeFile(shipped)) {
        Log::Warning("Shipped settings " + shipped.string() +
                     " were not loaded; built-in defaults are used");
    }
    if (userFile) {
        // Read here and not through MergeFile, which would turn the InputFileError into a warning.
        const std::string text = ReadInputFile(*userFile, MAX_FILE_BYTES, "settings file");
        // Checked beforehand because MergeText only logs a malformed text.
        if (!IsJsonObject(text)) {
            throw InputFileError("settings file '" + userFile->string() + "' is not a JSON object");
        }
        settings.MergeText(text, userFile->string());
    } else {
        settings.MergeFile(DataPaths::ConfigFolder() / FILE_NAME);
    }
    // Must come last, both to win over the files and to reach the keys they added.
    settings.ApplyEnvironment();
    return settings;
}

}  // namespace engine
