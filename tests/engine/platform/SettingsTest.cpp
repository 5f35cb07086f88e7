/*
 * Tests how Settings is built up in layers and how DataPaths picks its folders. Shipped defaults
 * come first, then a JSON file, then environment variables, and a later layer replaces only the
 * keys it names. Bad input is treated by origin: a file passed to Load must be usable or
 * InputFileError is thrown, while the user's own file in the config folder only causes a warning.
 * Environment variables and the log sink are shared by the whole process, so small helpers set
 * them and put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/InputFile.h"
#include "engine/platform/Settings.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        // The old value is copied, because the pointer from getenv may no longer be valid after
        // setenv. The optional keeps "was not set" apart from "was set to an empty text".
        if (const char* old = std::getenv(variable)) previous = old;
        if (value) {
            setenv(variable, value, 1);
        } else {
            // A null value removes the variable for the scope, which shields a test from the
            // environment it is run in.
            unsetenv(variable);
        }
    }
    // Nested objects for one variable are destroyed in reverse order, so each brings back the
    // value that the one before it had set.
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name.c_str(), previous->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

  private:
    std::string name;
    std::optional<std::string> previous;
};

std::string AllLogLinesDuring(const std::function<void()>& action) {
    std::string all;
    // The sink refers to a local string, so it must be removed before returning. It also replaces
    // any sink set earlier, and none is left installed afterwards.
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { all += line + "\n"; });
    action();
    engine::Log::SetSink(nullptr);
    return all;
}

}  // namespace

TEST(SettingsTest, ShippedDefaultsCarryEveryNonSecretKey) {
    Settings settings;
    ASSERT_TRUE(settings.MergeFile(engine::DataPaths::ContentFolder() / "settings.json"));
    EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL).rfind("https://", 0), 0u);
    for (const char* key :
         {Settings::REWARDED_BOTTLES_AD_UNIT_ID, Settings::REWARDED_LIFE_AD_UNIT_ID,
          Settings::INTERSTITIAL_AD_UNIT_ID, Settings::REWARDED_SECOND_CHANCE_AD_UNIT_ID,
          Settings::ANDROID_STORE_LINK, Settings::IOS_STORE_LINK}) {
        EXPECT_FALSE(settings.GetString(key).empty()) << key;
    }
    EXPECT_EQ(settings.GetString(Settings::API_KEY), "");
    EXPECT_EQ(settings.GetString(Settings::API_SECRET), "");

    const auto links = settings.GetStringList(Settings::LEVEL_SHARE_LINKS);
    ASSERT_EQ(links.size(), 80u);
    // A set drops duplicates, so a size of 80 means that no two levels share a link.
    EXPECT_EQ(std::set<std::string>(links.begin(), links.end()).size(), 80u);
    for (std::size_t i = 0; i < links.size(); ++i) {
        // The list starts at index 0 and the levels at 1: links[0] must contain level-1.png and
        // links[79] level-80.png.
        EXPECT_NE(links[i].find("level-" + std::to_string(i + 1) + ".png"), std::string::npos)
            << links[i];
    }
}

TEST(SettingsTest, LayersOverrideInOrder) {
    Settings settings;
    settings.MergeText(R"({"serverBaseUrl":"https://a.example","testDeviceIds":["x"]})", "one");
    settings.MergeText(R"({"serverBaseUrl":"https://b.example","newKey":42})", "two");
    EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL), "https://b.example");
    // The second text does not mention the device ids, so the list from the first one stays.
    EXPECT_EQ(settings.GetStringList(Settings::TEST_DEVICE_IDS), std::vector<std::string>{"x"});
    // A JSON number is readable as text, and keys that Settings has no constant for are kept.
    EXPECT_EQ(settings.GetString("newKey"), "42");

    ScopedEnvironment url("PURLOCAT_SERVER_BASE_URL", "https://env.example");
    // A list arrives as one comma-separated text. Spaces around items are trimmed and empty items
    // dropped, so this gives three ids and not four.
    ScopedEnvironment ids("PURLOCAT_TEST_DEVICE_IDS", "d1, d2,,d3");
    ScopedEnvironment secret("PURLOCAT_API_SECRET", "s3cr3t");
    // The variables must be in place before this call, which reads them into the settings over
    // both texts.
    settings.ApplyEnvironment();
    EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL), "https://env.example");
    EXPECT_EQ(settings.GetStringList(Settings::TEST_DEVICE_IDS),
              (std::vector<std::string>{"d1", "d2", "d3"}));
    EXPECT_EQ(settings.GetString(Settings::API_SECRET), "s3cr3t");
}

TEST(SettingsTest, MalformedInputIsLoggedAndChangesNothing) {
    Settings settings;
    settings.Set(Settings::SERVER_BASE_URL, std::string("https://kept.example"));
    // Covers broken syntax, valid JSON whose top level is not an object, and no text at all.
    const std::vector<std::string> texts = {"{not json", "[1,2]", "\"text\"", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string log =
            AllLogLinesDuring([&] { EXPECT_FALSE(settings.MergeText(text, "user settings")); });
        // The label passed to MergeText must appear in the log, so that the user can tell which
        // source was bad.
        EXPECT_NE(log.find("user settings"), std::string::npos);
        EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL), "https://kept.example");
    }
    // A member of the wrong type is skipped; the rest of the file applies.
    settings.MergeText(R"({"serverBaseUrl":{"nested":1},"iosStoreLink":"https://ios.example"})",
                       "user settings");
    EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL), "https://kept.example");
    EXPECT_EQ(settings.GetString(Settings::IOS_STORE_LINK), "https://ios.example");
}

TEST(SettingsTest, SecretsAreMaskedAndNeverLogged) {
    Settings settings;
    const std::string log = AllLogLinesDuring([&] {
        settings.MergeText(R"({"apiKey":"KEY-123","apiSecret":"SECRET-456"})", "file");
        // Broken JSON and a member of the wrong type are the cases that get logged, and a message
        // quoting the input would reveal the value.
        settings.MergeText(R"({"apiKey":"KEY-123" broken)", "file");
        settings.MergeText(R"({"apiSecret":{"v":"SECRET-456"}})", "file");
    });
    EXPECT_EQ(log.find("KEY-123"), std::string::npos);
    EXPECT_EQ(log.find("SECRET-456"), std::string::npos);
    // The two bad merges after the first left the stored key untouched.
    EXPECT_EQ(settings.GetString(Settings::API_KEY), "KEY-123");

    settings.Set("customToken", std::string("TOKEN-789"));
    // Any key can be added to the masked ones at run time, not just the built-in pair.
    settings.MarkSecret("customToken");
    const std::string dump = settings.Dump();
    EXPECT_EQ(dump.find("KEY-123"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("SECRET-456"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("TOKEN-789"), std::string::npos) << dump;
    // The key itself stays in the dump and only its value is replaced, so one can still see that
    // it is set.
    EXPECT_NE(dump.find(R"("apiKey":"***")"), std::string::npos) << dump;
    EXPECT_TRUE(settings.IsSecret(Settings::API_SECRET));
    EXPECT_FALSE(settings.IsSecret(Settings::SERVER_BASE_URL));
}

// Each capital letter starts a new word: iosStoreLink is split before S and L, put in upper case,
// joined with underscores and given the prefix.
TEST(SettingsTest, EnvironmentNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"serverBaseUrl", "PURLOCAT_SERVER_BASE_URL"},
        {"apiKey", "PURLOCAT_API_KEY"},
        {"rewardedSecondChanceAdUnitId", "PURLOCAT_REWARDED_SECOND_CHANCE_AD_UNIT_ID"},
        {"testDeviceIds", "PURLOCAT_TEST_DEVICE_IDS"},
        {"iosStoreLink", "PURLOCAT_IOS_STORE_LINK"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(Settings::EnvironmentName(key), name);
    }
}

TEST(SettingsTest, LoadReadsTheGivenFileOverShippedDefaults) {
    const fs::path file =
        fs::temp_directory_path() / ("purlocat-settings-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << R"({"serverBaseUrl":"https://user.example"})";
    const Settings settings = Settings::Load(file);
    // Load has read everything by the time it returns, so the file can go before the values are
    // checked.
    fs::remove(file);
    EXPECT_EQ(settings.GetString(Settings::SERVER_BASE_URL), "https://user.example");
    // The given file holds only the server address; the 80 links show that the shipped defaults
    // were loaded beneath it.
    EXPECT_EQ(settings.GetStringList(Settings::LEVEL_SHARE_LINKS).size(), 80u);
}

TEST(DataPathsTest, FoldersFollowOverridesAndXdg) {
    // Pins HOME and clears the other three variables, so the expected paths do not depend on the
    // machine.
    ScopedEnvironment home("HOME", "/home/cat");
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment configHome("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironment dataDir("PURLOCAT_DATA_DIR", nullptr);
    EXPECT_EQ(engine::DataPaths::DataFolder(), fs::path("/home/cat/.local/share/purlocat"));
    EXPECT_EQ(engine::DataPaths::ConfigFolder(), fs::path("/home/cat/.config/purlocat"));
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
        // A relative path in this variable is ignored, and the folder under HOME is used instead.
        ScopedEnvironment xdgConfig("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(engine::DataPaths::DataFolder(), fs::path("/xdg/data/purlocat"));
        EXPECT_EQ(engine::DataPaths::ConfigFolder(), fs::path("/home/cat/.config/purlocat"));
        // Each step adds a stronger source for the data folder: this variable wins over
        // XDG_DATA_HOME, and the override set below wins over both.
        ScopedEnvironment env("PURLOCAT_DATA_DIR", "/env/data");
        EXPECT_EQ(engine::DataPaths::DataFolder(), fs::path("/env/data"));
        engine::DataPaths::SetDataFolderOverride("/cli/data");
        EXPECT_EQ(engine::DataPaths::DataFolder(), fs::path("/cli/data"));
        // An empty path removes the override. No scoped object does this, so without the call the
        // override would last into later tests.
        engine::DataPaths::SetDataFolderOverride({});
        EXPECT_EQ(engine::DataPaths::DataFolder(), fs::path("/env/data"));
    }
}

namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("purlocat-settings-file-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // This subfolder is the config folder once XDG_CONFIG_HOME points at dir.
        fs::create_directories(dir / "purlocat");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(SettingsFileTest, AFileNamedOnTheCommandLineMustBeUsable) {
    std::ofstream(dir / "array.json") << "[1,2]";
    std::ofstream(dir / "broken.json") << "{\"serverBaseUrl\":";
    // One byte over the limit. Spaces alone are no JSON object either, so the expected message
    // shows that the size is checked first.
    std::ofstream(dir / "huge.json") << std::string(Settings::MAX_FILE_BYTES + 1, ' ');
    struct Case {
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {dir / "missing.json", "does not exist"},
        {dir, "is a directory"},
        {"/dev/zero", "neither a regular file nor a pipe"},
        {dir / "huge.json", "larger than"},
        {dir / "array.json", "is not a JSON object"},
        {dir / "broken.json", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            Settings::Load(c.file);
            // Reached only if Load did not throw, which means that an unusable file was taken.
            ADD_FAILURE() << "accepted";
        } catch (const engine::InputFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(SettingsFileTest, TheUsersOwnFileMalformedWarnsAndKeepsTheDefaults) {
    ScopedEnvironment config("XDG_CONFIG_HOME", dir.c_str());
    const fs::path own = dir / "purlocat" / Settings::FILE_NAME;
    // Taken while the user's file does not exist yet, so this is the state that each damaged file
    // must fall back to.
    const std::string defaults = Settings::Load().Dump();
    const std::vector<std::function<void()>> damages = {
        [&] { std::ofstream(own) << "{\"serverBaseUrl\": \"https://half"; },
        [&] { std::ofstream(own) << "[\"not\", \"an object\"]"; },
        [&] { fs::create_directory(own); },
        [&] { fs::create_symlink("/dev/zero", own); },
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        // The previous round may have left a file, a folder or a link; remove_all handles each,
        // and for a link it removes the link and not its target.
        fs::remove_all(own);
        damages[i]();
        std::string dump;
        const std::string log = AllLogLinesDuring([&] { dump = Settings::Load().Dump(); });
        EXPECT_EQ(dump, defaults);
        // The warning must name the full path, so that the user can find the file to mend.
        EXPECT_NE(log.find(own.string()), std::string::npos) << log;
    }
}
