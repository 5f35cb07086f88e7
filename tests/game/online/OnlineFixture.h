#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/StartMenuParts/LoadingOverlayBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/Settings.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PrefabsHolder.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"
#include "tests/support/EngineFixture.h"

namespace online_test {

inline std::string RandomToken(std::size_t length) {
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string token;
    for (std::size_t i = 0; i < length; ++i) token += LETTERS[random() % (sizeof LETTERS - 1)];
    return token;
}

// A sign-in that never answers: a test of something else sees no sign-in's
// upsert and no name arrive (the start menu signs in without a stored id).
class UnansweredGameServices : public engine::GameServices {
  public:
    void Activate() override {}
    void Authenticate(AuthenticateCallback) override { ++authentications; }
    LocalUser GetLocalUser() const override { return {}; }
    int authentications = 0;
};

// A component that requests run on in tests.
class RequestHost : public engine::Component {
    ENGINE_COMPONENT(RequestHost)
};

// The game against the loopback test server: a fresh CA, certificate and
// API credentials for the suite, settings that point at the server, an empty
// preference store, and every log line kept (they must never hold a secret).
class OnlineFixture : public testing_support::EngineFixture {
  protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<testing_server::TempFolder>("purlocat-online");
        pki = std::make_unique<testing_server::TestPki>(folder->GetPath());
        credentials = {RandomToken(32), RandomToken(51)};
        server = std::make_unique<testing_server::TestServer>(*pki, credentials);
        server->Start();
    }
    static void TearDownTestSuite() {
        server.reset();
        pki.reset();
        folder.reset();
    }

    void SetUp() override {
        EngineFixture::SetUp();
        server->ClearRequests();
        server->ClearFaults();
        server->ClearData();
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
        engine::Settings settings;
        settings.Set(engine::Settings::SERVER_BASE_URL, server->GetBaseUrl());
        settings.Set(engine::Settings::SERVER_CA_FILE, pki->GetCaFile().string());
        settings.Set(engine::Settings::API_KEY, credentials.apiKey);
        settings.Set(engine::Settings::API_SECRET, credentials.apiSecret);
        settings.Set(engine::Settings::ANDROID_STORE_LINK, "https://play.example/purlocat");
        settings.Set(engine::Settings::IOS_STORE_LINK, "https://apps.example/purlocat");
        engine::Settings::Install(settings);
        engine::HttpClient::Install(nullptr);
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::Use(store);
        CustomPlayerPrefs::ResetCachesForTests();
        // The start-up chain stays out of a test unless it asks for it, and
        // the sign-in and push folder are the test's own.
        OncePerApplicationRun::ResetForTests();
        OncePerApplicationRun::firstTime = false;
        caseFolder = std::make_unique<testing_server::TempFolder>("purlocat-case");
        gameServices = std::make_shared<engine::LocalGameServices>(caseFolder->GetPath());
        engine::GameServices::Install(std::make_shared<UnansweredGameServices>());
        push = std::make_shared<engine::FolderPushMessaging>(caseFolder->GetPath() / "push");
        engine::PushMessaging::Install(push);
    }
    void TearDown() override {
        // Whatever a test did, the credentials went only into the request headers.
        for (const std::string& secret : {credentials.apiKey, credentials.apiSecret}) {
            for (const std::string& line : logLines)
                EXPECT_EQ(line.find(secret), std::string::npos) << "a credential in a log line";
            for (const auto& [key, value] : engine::PlayerPrefs::Entries()) {
                const auto* text = std::get_if<std::string>(&value);
                EXPECT_TRUE(!text || text->find(secret) == std::string::npos)
                    << "a credential in the store under " << key;
            }
        }
        EngineFixture::TearDown();
        engine::HttpClient::Install(nullptr);
        server->WaitUntilIdle(std::chrono::seconds(10));
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
        engine::Log::SetSink(nullptr);
        engine::Settings::Install(engine::Settings());
        OncePerApplicationRun::ResetForTests();
        caseFolder.reset();
    }

    // A scene with a request host and, when asked, the overlay's template.
    RequestHost* BuildHostScene(bool withOverlay = true) {
        engine::SceneManager::RegisterScene("Host", [withOverlay](engine::Scene& scene) {
            scene.CreateGameObject("Host")->AddComponent<RequestHost>();
            if (!withOverlay) return;
            engine::GameObject* holder = scene.CreateGameObject("PrefabsHolder");
            holder->AddComponent<PrefabsHolder>()->loading =
                content::BuildLoadingOverlayTemplate(scene, *holder);
        });
        engine::SceneManager::RegisterScene(
            "Elsewhere", [](engine::Scene& scene) { scene.CreateGameObject("Nothing"); });
        LoadNow("Host");
        return engine::FindObjectOfType<RequestHost>();
    }

    // Frames of 1/60 s, with a little real time for the server between them,
    // until the condition holds or `limit` of real time has passed.
    static bool RunUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs until the server has answered everything and the client has read it.
    static void Settle() {
        server->WaitUntilIdle(std::chrono::seconds(10));
        RunUntil([] { return engine::HttpClient::Current().GetActiveCount() == 0; });
        RunFrames(3);
    }

    static inline std::unique_ptr<testing_server::TempFolder> folder;
    static inline std::unique_ptr<testing_server::TestPki> pki;
    static inline testing_server::TestServer::Credentials credentials;
    static inline std::unique_ptr<testing_server::TestServer> server;
    std::shared_ptr<engine::MemoryPrefsStore> store;
    std::vector<std::string> logLines;
    std::unique_ptr<testing_server::TempFolder> caseFolder;
    // Over the case's folder; installed by the tests of the sign-in.
    std::shared_ptr<engine::LocalGameServices> gameServices;
    std::shared_ptr<engine::FolderPushMessaging> push;
};

}  // namespace online_test
