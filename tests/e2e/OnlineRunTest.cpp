/*
 * Starts the real executable as a child process against a server inside the test, then checks what
 * reached the server and what the game left on disk. The store and the environment are prepared
 * before the launch, because the child takes both from there. Script commands go down a pipe while
 * the game runs, and its output goes to a file that is read only after the child has ended.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/GameRun.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using e2e::RandomToken;
using e2e::ReadAll;

// Puts one string preference in place before the game opens the store. The insert is a plain one,
// so a key already present breaks the primary key and fails the assertion. A failed ASSERT leaves
// only this helper, not the calling test.
void StoreString(const fs::path& database, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
        "('int','float','string')), value NOT NULL); INSERT INTO prefs VALUES('" +
        key + "','string','" + value + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The real game, headless, against the loopback server: the settings save
// from the start menu sends the profile; the credentials reach the server
// and nothing else, neither the output nor the store.
TEST(OnlineRunTest, SettingsSaveSendsTheProfileAndTheSecretsStayInTheHeaders) {
    testing_server::TempFolder folder("purlocat-online-e2e");
    testing_server::TestPki pki(folder.GetPath() / "pki");
    const testing_server::TestServer::Credentials credentials{RandomToken(32), RandomToken(51)};
    testing_server::TestServer server(pki, credentials);
    server.Start();

    const fs::path data = folder.GetPath() / "data";
    fs::create_directories(data);
    StoreString(data / "prefs.sqlite3", "nickname", "Kit");
    // popen's child inherits the environment as it is at launch, so these must be set before it.
    setenv("PURLOCAT_SERVER_BASE_URL", server.GetBaseUrl().c_str(), 1);
    setenv("PURLOCAT_SERVER_CA_FILE", pki.GetCaFile().c_str(), 1);
    setenv("PURLOCAT_API_KEY", credentials.apiKey.c_str(), 1);
    setenv("PURLOCAT_API_SECRET", credentials.apiSecret.c_str(), 1);

    const fs::path output = folder.GetPath() / "output.txt";
    // Standard error joins the same file, so the search for credentials covers both streams.
    const std::string command = std::string(PURLOCAT_EXECUTABLE) +
                                " --headless --script /dev/stdin --data-dir " + data.string() +
                                " > " + output.string() + " 2>&1";
    FILE* game = popen(command.c_str(), "w");
    ASSERT_TRUE(game);
    // Without the flush the commands would wait in the stdio buffer and the game would stand
    // still.
    auto send = [&](const std::string& lines) {
        std::fputs(lines.c_str(), game);
        std::fflush(game);
    };
    send(
        "click Canvas/SettingsButton\nframes 3\nclick Canvas/Settings/Window/KingdomReadyToggle\n"
        "click Canvas/Settings/Window/SaveButton\n");
    // Frames a little at a time, so the exchange runs at the pace of the real clock.
    const auto end = std::chrono::steady_clock::now() + 10s;
    // A timeout only ends the loop; the request count below is what fails then.
    while (server.GetRequests().empty() && std::chrono::steady_clock::now() < end) {
        send("frames 2\n");
        std::this_thread::sleep_for(5ms);
    }
    server.WaitUntilIdle(5s);
    // 80 more frames over at least 200 ms let the game take in the reply before its preferences
    // are printed.
    for (int i = 0; i < 40; ++i) {
        send("frames 2\n");
        std::this_thread::sleep_for(5ms);
    }
    send("print-prefs\nquit\n");
    // pclose waits for the child to end, so the output file and the store are complete when read.
    const int status = pclose(game);
    unsetenv("PURLOCAT_API_KEY");
    unsetenv("PURLOCAT_API_SECRET");
    unsetenv("PURLOCAT_SERVER_BASE_URL");
    unsetenv("PURLOCAT_SERVER_CA_FILE");

    const std::string out = ReadAll(output);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    const auto requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 1u) << out;
    EXPECT_EQ(requests[0].target, "/api/v1/players");
    EXPECT_EQ(requests[0].Header("X-Api-Key"), credentials.apiKey);
    EXPECT_EQ(requests[0].Header("X-Api-Secret"), credentials.apiSecret);
    EXPECT_NE(requests[0].body.find(R"("nickname":"Kit")"), std::string::npos);
    EXPECT_NE(out.find(R"({"key":"playerId","type":"string","value":"player-1"})"),
              std::string::npos)
        << "the server's id is stored: " << out;

    // The raw bytes of the file are searched, not its rows, so a credential stored as text under
    // any key would show.
    const std::string store = ReadAll(data / "prefs.sqlite3");
    for (const std::string& secret : {credentials.apiKey, credentials.apiSecret}) {
        EXPECT_EQ(out.find(secret), std::string::npos) << "a credential in the game's output";
        EXPECT_EQ(store.find(secret), std::string::npos) << "a credential in the store";
    }
}

}  // namespace
