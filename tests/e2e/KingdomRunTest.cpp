#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/GameRun.h"
#include "tests/server/DemoKingdom.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using e2e::RandomToken;
using e2e::ReadAll;

// The game headless on a script fed line by line, its output in a file.
class ScriptedGame {
  public:
    ScriptedGame(const fs::path& data, const fs::path& outputFile) : output(outputFile) {
        const std::string command = std::string(PURLOCAT_EXECUTABLE) +
                                    " --headless --script /dev/stdin --data-dir " + data.string() +
                                    " > " + output.string() + " 2>&1";
        game = popen(command.c_str(), "w");
    }
    ~ScriptedGame() {
        if (game) Close();
    }
    bool IsRunning() const { return game != nullptr; }
    void Send(const std::string& lines) {
        std::fputs(lines.c_str(), game);
        std::fflush(game);
    }
    // Frames a few at a time, at the pace of the real clock, until the
    // condition holds; false after `limit`.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Send("frames 2\n");
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    int Close() {
        const int status = pclose(game);
        game = nullptr;
        return WEXITSTATUS(status);
    }
    std::string Output() const { return ReadAll(output); }

  private:
    fs::path output;
    FILE* game = nullptr;
};

int CountRequests(const testing_server::TestServer& server, const std::string& method,
                  const std::string& part) {
    int count = 0;
    for (const auto& request : server.GetRequests())
        if (request.method == method && request.target.find(part) != std::string::npos) ++count;
    return count;
}

// "mm:ss.fff" at the end of a "Your time: " line, in milliseconds.
long long ShownMilliseconds(const std::string& output) {
    const std::size_t at = output.rfind("Your time: ");
    if (at == std::string::npos) return -1;
    int minutes = 0, seconds = 0, millis = 0;
    if (std::sscanf(output.c_str() + at, "Your time: %d:%d.%d", &minutes, &seconds, &millis) != 3)
        return -1;
    return (minutes * 60LL + seconds) * 1000LL + millis;
}

// A new player from a fresh store, against the test server: consent, the
// sign-in, the kingdom map and its tour, an attack on an unclaimed region
// played by the bot, the finish request with the run's time, and the map
// again with the region now the player's.
TEST(KingdomRunTest, AFreshPlayerTakesARegionWithTheBot) {
    testing_server::TempFolder folder("purlocat-kingdom-e2e");
    testing_server::TestPki pki(folder.GetPath() / "pki");
    const testing_server::TestServer::Credentials credentials{RandomToken(32), RandomToken(51)};
    testing_server::TestServer server(pki, credentials);
    server.Start();
    testing_server::SeedDemoKingdom(server);

    const fs::path data = folder.GetPath() / "data";
    fs::create_directories(data);
    setenv("PURLOCAT_SERVER_BASE_URL", server.GetBaseUrl().c_str(), 1);
    setenv("PURLOCAT_SERVER_CA_FILE", pki.GetCaFile().c_str(), 1);
    setenv("PURLOCAT_API_KEY", credentials.apiKey.c_str(), 1);
    setenv("PURLOCAT_API_SECRET", credentials.apiSecret.c_str(), 1);
    setenv("PURLOCAT_PLAYER_NAME", "Kit", 1);

    ScriptedGame game(data, folder.GetPath() / "output.txt");
    ASSERT_TRUE(game.IsRunning());
    const auto idle = [&server](const std::string& method, const std::string& part, int count) {
        return [&server, method, part, count] {
            return CountRequests(server, method, part) >= count && server.WaitUntilIdle(0ms);
        };
    };

    game.Send(
        "frames 5\nclick Canvas/PrivacyPolicy/Window/AcceptButton\nframes 5\n"
        "click Canvas/KingdomButton\nframes 5\n");
    EXPECT_TRUE(game.FramesUntil(idle("POST", "/api/v1/players", 1))) << "the sign-in's upsert";
    // The tour of the first visit runs out by itself (its pages last 24 s of
    // the game's clock, however slow the machine); then the map fetches.
    game.Send("wait 30\n");
    EXPECT_TRUE(game.FramesUntil(idle("GET", "/api/v1/kingdoms?", 1))) << "the kingdom fetch";
    game.FramesUntil([] { return false; }, 300ms);
    // The level-up notice of the first visit closes itself; then a tap on
    // "Clover Hill", unclaimed, and the attack.
    game.Send(
        "wait 3\ntap-world 12 0.5 8\nframes 3\n"
        "click ModalsCanvas/RegionModal/Window/AttackButton\n");
    EXPECT_TRUE(game.FramesUntil(idle("PATCH", "/start-attack", 1)));
    game.Send(
        "frames 5\nbot\nframes 3\nprint-texts\n"
        "click Canvas/ModalsCanvas/TwoButtonsPopUp/Window/CloseButton\n");
    EXPECT_TRUE(game.FramesUntil(idle("PATCH", "/finish-attack", 1), 60s));
    EXPECT_TRUE(game.FramesUntil(idle("GET", "/api/v1/kingdoms?", 2))) << "back on the map";
    game.FramesUntil([] { return false; }, 300ms);
    game.Send("frames 5\nexpect-scene KingdomMenu\nprint-texts\nquit\n");
    const int status = game.Close();
    for (const char* name : {"PURLOCAT_API_KEY", "PURLOCAT_API_SECRET", "PURLOCAT_SERVER_BASE_URL",
                             "PURLOCAT_SERVER_CA_FILE", "PURLOCAT_PLAYER_NAME"})
        unsetenv(name);

    const std::string out = game.Output();
    EXPECT_EQ(status, 0) << out;
    const std::string playerId = ReadAll(data / "player-id").substr(0, 42);
    ASSERT_EQ(playerId.rfind("local-", 0), 0u) << playerId;
    const auto player = server.GetPlayer(playerId);
    ASSERT_TRUE(player) << "the sign-in's id reached the server";
    EXPECT_EQ((*player)["socialName"], "Kit");

    nlohmann::json finish;
    for (const auto& request : server.GetRequests())
        if (request.target == "/api/v1/kingdoms/kingdom-demo/regions/1/finish-attack")
            finish = nlohmann::json::parse(request.body);
    ASSERT_TRUE(finish.is_object()) << out;
    EXPECT_EQ(finish["attackerId"], playerId);
    const long long shown = ShownMilliseconds(out);
    ASSERT_GT(shown, 0) << out;
    EXPECT_NEAR(finish["attackerRecordTime"].get<long long>(), shown, 1)
        << "the run's time, as its popup showed it";

    const auto kingdom = server.GetKingdom(testing_server::DEMO_KINGDOM_ID);
    ASSERT_TRUE(kingdom);
    EXPECT_EQ((*kingdom)["regions"][0]["ownerId"], playerId) << "the region is the player's";
    const std::size_t lastMap = out.rfind(R"({"path":"Canvas/Players/Player0/Name","text":"You"})");
    ASSERT_NE(lastMap, std::string::npos) << out;
    EXPECT_NE(out.find(R"({"path":"Canvas/Players/Player0/Regions","text":"1 region"})", lastMap),
              std::string::npos)
        << "the map shows the new owner";
}

}  // namespace
