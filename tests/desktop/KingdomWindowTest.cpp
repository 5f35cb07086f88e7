// The kingdom map in a real (virtual) window against the loopback test
// server: the regions with their owners' roofs, a region's dialog, the tour
// and a push banner. The frames are written as PNGs to the temporary folder
// (tools/readme_screenshots.sh takes them for the README).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "game/online/KingdomMenu.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"
#include "tests/server/KingdomStore.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"

namespace {

using engine::RgbaImage;
using Json = nlohmann::ordered_json;

// Lowercase letters drawn from the system's random source, so the API key and secret differ from
// run to run and none is kept in the code.
std::string Token(std::size_t length) {
    std::random_device random;
    std::string token;
    for (std::size_t i = 0; i < length; ++i) token += static_cast<char>('a' + random() % 26);
    return token;
}

// Channels run from 0 to 255 and alpha is always opaque. Every colour carries the same name, so
// players are told apart by the channel values alone.
Json Colour(int r, int g, int b) {
    return {{"name", "c"}, {"r", r}, {"g", g}, {"b", b}, {"a", 255}};
}

// Counts over the whole frame. Tom's 157, 0, 0 passes with room for shading down to a red of 111.
// Molly's 156, 39, 176 fails on blue and Kit's 61, 61, 134 fails on red, so only Tom's roofs
// should add up.
int CountRoofRed(const RgbaImage& image) {
    return desktop_test::CountPixelsIn(
        image, {0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)},
        [](const desktop_test::Rgb& p) { return p.r > 110 && p.g < 45 && p.b < 45; });
}

class KingdomWindowTest : public ::testing::Test {
  protected:
    // The order matters: the server needs the keys in the folder, the settings need the running
    // server's address, and the kingdom is stored before the window opens, so that the first
    // request already finds it.
    void SetUp() override {
        const std::string problem = desktop_test::EnsureDisplay();
        // The skip leaves SetUp here with every member still null. GoogleTest runs TearDown all
        // the same, which is why that checks the backend first.
        if (!problem.empty()) GTEST_SKIP() << problem;
        folder = std::make_unique<testing_server::TempFolder>("purlocat-kingdom-window");
        pki = std::make_unique<testing_server::TestPki>(folder->GetPath());
        // One pair of credentials goes both to the server and into the settings below; the two
        // sides must agree.
        const testing_server::TestServer::Credentials credentials{Token(32), Token(51)};
        server = std::make_unique<testing_server::TestServer>(*pki, credentials);
        server->Start();
        engine::Settings settings;
        settings.Set(engine::Settings::SERVER_BASE_URL, server->GetBaseUrl());
        settings.Set(engine::Settings::SERVER_CA_FILE, pki->GetCaFile().string());
        settings.Set(engine::Settings::API_KEY, credentials.apiKey);
        settings.Set(engine::Settings::API_SECRET, credentials.apiSecret);
        engine::Settings::Install(settings);
        engine::HttpClient::Install(nullptr);
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        OncePerApplicationRun::ResetForTests();
        OncePerApplicationRun::firstTime = false;
        CustomPlayerPrefs::SetPlayerId("me");
        CustomPlayerPrefs::SetKingdomLevel(2);
        PlaceKingdom();
        backend = desktop_test::OpenGameWindow();
    }
    // The settings, preferences and run flags are global to the process, so they are put back for
    // the next test. The window closes first and the server goes last, so the game never runs
    // without its server.
    void TearDown() override {
        if (backend) desktop_test::CloseGameWindow(backend);
        engine::HttpClient::Install(nullptr);
        engine::Settings::Install(engine::Settings());
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
        OncePerApplicationRun::ResetForTests();
        server.reset();
    }
    void PlaceKingdom() {
        server->PutPlayer({{"id", "me"}, {"socialName", "Kit"}, {"color", Colour(61, 61, 134)}});
        server->PutPlayer({{"id", "tom"}, {"nickname", "Tom"}, {"color", Colour(157, 0, 0)}});
        server->PutPlayer(
            {{"id", "molly"}, {"socialName", "Molly"}, {"color", Colour(156, 39, 176)}});
        // Counted back from now, so the attack on region 7 has already finished whenever the test
        // runs.
        const std::string anHourAgo = testing_server::KingdomStore::FormatTime(
            std::chrono::system_clock::now() - std::chrono::hours(1));
        Json regions = Json::array();
        const char* owners[] = {"me",    "tom",   nullptr, "molly", "tom", nullptr, "me",   "tom",
                                nullptr, "molly", "tom",   nullptr, "tom", "me",    nullptr};
        // Ids start at 1 and the owners array at 0, so the array needs one entry for each of the
        // 15 ids. Kit gets 1, 7 and 14, Molly 4 and 10, Tom five regions, and five have no owner.
        for (int id = 1; id <= 15; ++id) {
            Json region{{"id", id},
                        {"name", "Region " + std::to_string(id)},
                        {"ownerId", nullptr},
                        {"attack", nullptr}};
            // A null char pointer must not be turned into a JSON string; a region without an owner
            // keeps the JSON null set above.
            if (owners[id - 1]) region["ownerId"] = owners[id - 1];
            // Kit's own region, attacked by Tom: the one whose dialog the map test opens.
            if (id == 7)
                region["attack"] = {{"attackerId", "tom"},
                                    {"finishAttackTime", anHourAgo},
                                    {"attackerRecordTime", 48250},
                                    {"levelPlayed", 5}};
            regions.push_back(region);
        }
        // The level matches the one SetUp stores in the player's preferences.
        server->PutKingdom({{"id", "k"},
                            {"name", "Purrshire"},
                            {"level", 2},
                            {"regions", regions},
                            {"players", {"me", "tom", "molly"}},
                            {"numberOfPlayers", 6}});
    }
    // Frames until every request has been answered and read.
    static void Settle() {
        // The cap keeps a request that never ends from hanging the test. Reaching it fails nothing
        // here; the checks that follow have to notice.
        for (int i = 0; i < 2000; ++i) {
            engine::Engine::Frame(1.0f / 60.0f);
            // No request is active before the scene has sent its first, so at least seven frames
            // run before a count of zero is believed.
            if (i > 5 && engine::HttpClient::Current().GetActiveCount() == 0) break;
            // Game time moves with the frames, but the server answers in real time; the pause
            // gives it some.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }
    RgbaImage Frame(const std::string& pngName) {
        engine::Engine::Frame(1.0f / 60.0f);
        backend->PumpEvents();
        backend->Render();
        RgbaImage image = backend->ReadFrame();
        engine::PngWriter::Write(image, std::filesystem::temp_directory_path() / pngName);
        return image;
    }

    // Members are destroyed in reverse order, so the server goes before the keys it was built
    // with, and the folder holding them goes last.
    std::unique_ptr<testing_server::TempFolder> folder;
    std::unique_ptr<testing_server::TestPki> pki;
    std::unique_ptr<testing_server::TestServer> server;
    std::unique_ptr<engine::DesktopBackend> backend;
};

TEST_F(KingdomWindowTest, TheMapItsRegionDialogTheTourAndABannerAreDrawn) {
    // Without this the tour would open over the map, as the second test expects.
    CustomPlayerPrefs::SetKingdomTutorialWatched();
    engine::SceneManager::LoadScene("KingdomMenu");
    Settle();
    RunFrames(30);
    const RgbaImage map = Frame("purlocat-kingdom-map.png");
    EXPECT_GT(CountRoofRed(map), 200) << "Tom's roofs are red";
    EXPECT_GT(desktop_test::CountDistinctColors(map), 40);

    KingdomMenu::singleton.Get()->SelectRegion("Region (7)");
    RunFrames(40);
    const RgbaImage dialog = Frame("purlocat-kingdom-region.png");
    int changed = 0;
    // Every fourth pixel both ways is one in 16, and only red is compared. The limit is a quarter
    // of the samples: a 1280 by 720 frame gives 57600 samples, of which more than 14400 must
    // differ.
    for (int y = 0; y < map.height; y += 4)
        for (int x = 0; x < map.width; x += 4)
            if (desktop_test::Pixel(map, x, y).r != desktop_test::Pixel(dialog, x, y).r) ++changed;
    EXPECT_GT(changed, map.width * map.height / 16 / 4) << "the dialog covers much of the map";

    engine::PushMessaging::Message message;
    message.data["regionUnderAttack"] = "1";
    message.notificationBody = "Tom is attacking Region 2!";
    // Handed over directly, with no push service involved. The frame below is kept for a look
    // only.
    OncePerApplicationRun::ShowNotification(message);
    RunFrames(30);
    Frame("purlocat-push-banner.png");
}

// SetUp's fresh preferences hold no watched tour, so nothing needs setting here. The frames do not
// wait for the server, so the check asks only for more than a flat picture.
TEST_F(KingdomWindowTest, TheFirstVisitShowsTheTour) {
    engine::SceneManager::LoadScene("KingdomMenu");
    RunFrames(40);
    const RgbaImage tour = Frame("purlocat-kingdom-tour.png");
    EXPECT_GT(desktop_test::CountDistinctColors(tour), 10);
}

}  // namespace
