/*
 * Sends requests through HTTPUtils to a test server and records which callbacks they make. A
 * request runs on a host object in the scene and may open a loading overlay, which has its own
 * time-out. The tests start a request, step frames until an answer or a deadline, and then run on
 * for a while to catch a second callback. Two clocks are at work: the server's delays are real
 * seconds, while the overlay's time follows the frames, which the tests run much faster.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/online/HTTPUtils.h"
#include "game/state/PurloCatConstants.h"
#include "tests/game/online/OnlineFixture.h"

using namespace std::chrono_literals;
using testing_server::Fault;

namespace online_test {
namespace {

// Every callback a request made, in order.
struct Outcome {
    std::vector<std::string> calls;  // "ok:<body>", "error:<status>:<body>", "error:none"
    // Both callbacks hold a pointer to this object, so an Outcome has to stay in place until its
    // request has finished or been cancelled.
    HTTPUtils::OkCallback Ok() {
        return [this](const std::string& body) { calls.push_back("ok:" + body); };
    }
    HTTPUtils::ErrorCallback Error() {
        return [this](const engine::HttpExchange* request) {
            // A null request is the overlay's time-out. A connection that failed still has a
            // request, with status 0 and an empty body.
            calls.push_back(request ? "error:" + std::to_string(request->GetStatusCode()) + ":" +
                                          request->GetBody()
                                    : "error:none");
        };
    }
};

class HTTPUtilsTest : public OnlineFixture {};

TEST_F(HTTPUtilsTest, PostCarriesTheApiHeadersInOrderAndTheBody) {
    RequestHost* host = BuildHostScene();
    Outcome outcome;
    const std::string body = R"({"feedback":"Hi","email":""})";
    HTTPUtils::Post(host, PurloCatConstants::BASE_URL() + "/api/v1/feedbacks", body, outcome.Ok(),
                    outcome.Error(), true);
    // Checked before any frame has run: the overlay is there as soon as Post returns.
    ASSERT_TRUE(HTTPUtils::loading) << "the overlay opens with the request";
    ASSERT_TRUE(RunUntil([&] { return !outcome.calls.empty(); }));
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"ok:"}) << "an empty body reads as empty";

    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/feedbacks");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    std::vector<std::string> apiHeaders;
    for (const auto& [name, value] : requests[0].headers)
        if (name.rfind("X-Api-", 0) == 0) apiHeaders.push_back(name + "=" + value);
    EXPECT_EQ(apiHeaders, (std::vector<std::string>{"X-Api-Key=" + credentials.apiKey,
                                                    "X-Api-Secret=" + credentials.apiSecret}));
    // The overlay takes a moment to close after the callback, so it is not checked at once.
    RunSeconds(1.0);
    EXPECT_FALSE(HTTPUtils::loading) << "the overlay is gone after its close";
}

TEST_F(HTTPUtilsTest, EachOutcomeReachesExactlyOneCallback) {
    RequestHost* host = BuildHostScene();
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        std::string method;
        std::string expected;
    };
    // A 200 with broken JSON still counts as success: the body is passed on as it came, and
    // parsing is up to the caller. Error bodies also arrive unchanged, markup included.
    const std::vector<Case> cases = {
        {"success", Fault{.status = 200, .body = R"({"id":"7"})"}, "GET", R"(ok:{"id":"7"})"},
        {"broken body", Fault{.status = 200, .body = "{\"id\":"}, "POST", "ok:{\"id\":"},
        {"404", Fault{.status = 404, .body = "gone"}, "PATCH", "error:404:gone"},
        {"409", Fault{.status = 409, .body = R"({"code":1,"message":"<b>taken</b>"})"}, "PATCH",
         R"(error:409:{"code":1,"message":"<b>taken</b>"})"},
        {"500", Fault{.status = 500, .body = "down"}, "POST", "error:500:down"},
        {"dropped connection", Fault{.drop = true}, "GET", "error:0:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fault for the one request of this case, so nothing is left over for the next.
        server->AddFault(*c.fault);
        Outcome outcome;
        const std::string url =
            PurloCatConstants::KINGDOMS_ENDPOINT() + "/k/regions/1/finish-attack";
        if (c.method == "GET")
            HTTPUtils::Get(host, url, outcome.Ok(), outcome.Error(), false);
        else if (c.method == "POST")
            HTTPUtils::Post(host, url, "{}", outcome.Ok(), outcome.Error(), true);
        else
            HTTPUtils::Patch(
                host, url, "{}", [&] { outcome.calls.push_back("ok:"); }, outcome.Error(), true);
        ASSERT_TRUE(RunUntil([&] { return !outcome.calls.empty(); }));
        // Runs on after the first callback, so that a second one would show up in the list.
        Settle();
        EXPECT_EQ(outcome.calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(server->GetRequests().back().method, c.method);
    }
}

TEST_F(HTTPUtilsTest, NoServerIsAnErrorWithoutStatus) {
    RequestHost* host = BuildHostScene();
    testing_server::TestServer closed(*pki, credentials);
    // Started just to get a real address; once it has stopped, nobody answers there and the
    // connection fails.
    closed.Start();
    const std::string url = closed.GetBaseUrl() + "/api/v1/players";
    closed.Stop();
    Outcome outcome;
    HTTPUtils::Post(host, url, "{}", outcome.Ok(), outcome.Error(), true);
    ASSERT_TRUE(RunUntil([&] { return !outcome.calls.empty(); }));
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"error:0:"});
}

TEST_F(HTTPUtilsTest, OverlayTimeOutEndsTheRequestSoALateReplyIsNeverReported) {
    RequestHost* host = BuildHostScene();
    // Real seconds for the server; the frames below pass 16 s of game real time in far less.
    server->AddFault({.delay = 2s, .status = 200, .body = "late"});
    Outcome outcome;
    HTTPUtils::Post(host, PurloCatConstants::PLAYERS_ENDPOINT(), "{}", outcome.Ok(),
                    outcome.Error(), true);
    // The request has to be at the server before the clock starts, so that the time-out meets a
    // running transfer. Should the request need frames to get going, the plain wait gives up after
    // 5 s and RunUntil steps them.
    ASSERT_TRUE(server->WaitForRequests(1, 5s) ||
                RunUntil([] { return !server->GetRequests().empty(); }));
    const double start = engine::Time::realtimeSinceStartup;
    while (engine::Time::realtimeSinceStartup - start < 14.9) engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_TRUE(outcome.calls.empty()) << "nothing before 15 s";
    // Goes from 14.9 to 15.2 s and so passes the limit of 15 s.
    RunSeconds(0.3);
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"error:none"});

    // Leaves time for the reply delayed by 2 s, which must not be reported after the time-out.
    Settle();
    RunSeconds(1.0);
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"error:none"}) << "no second callback";
    EXPECT_FALSE(HTTPUtils::loading);
}

TEST_F(HTTPUtilsTest, LeavingTheSceneOrHidingTheHostRunsNoCallback) {
    for (const bool leaveScene : {true, false}) {
        SCOPED_TRACE(leaveScene ? "scene left" : "host deactivated");
        RequestHost* host = BuildHostScene();
        server->AddFault({.delay = 300ms, .status = 200, .body = "late"});
        Outcome outcome;
        HTTPUtils::Get(host, PurloCatConstants::PLAYERS_ENDPOINT() + "/p/is-under-attack",
                       outcome.Ok(), outcome.Error(), true);
        // Waits until the server has the request, so that leaving interrupts a transfer and not
        // one still to be sent.
        ASSERT_TRUE(RunUntil([] { return !server->GetRequests().empty(); }));
        if (leaveScene)
            LoadNow("Elsewhere");
        else
            host->GetGameObject().SetActive(false);
        Settle();
        // 16 s go past the overlay's limit of 15 s as well, so neither the late reply nor the
        // time-out may call back.
        RunSeconds(16.0);
        EXPECT_TRUE(outcome.calls.empty());
        EXPECT_EQ(engine::HttpClient::Current().GetActiveCount(), 0u)
            << "the transfer was cancelled";
        if (!leaveScene) {
            EXPECT_FALSE(HTTPUtils::loading) << "its overlay went with it";
        }
        // Without this the next pass would find the old request in the list and stop waiting
        // before its own was sent.
        server->ClearRequests();
    }
}

TEST_F(HTTPUtilsTest, EachRequestClosesItsOwnOverlay) {
    RequestHost* host = BuildHostScene();
    // The path prefix limits the delay to the first request; the second one is answered at once.
    server->AddFault({.pathPrefix = "/api/v1/players/slow", .delay = 1500ms, .status = 200});
    Outcome slow;
    Outcome quick;
    HTTPUtils::Get(host, PurloCatConstants::PLAYERS_ENDPOINT() + "/slow/is-under-attack", slow.Ok(),
                   slow.Error(), true);
    // `loading` names the newest overlay, so each reference is copied right after its own call. A
    // Ref reads as false once its object is destroyed.
    const engine::Ref<Loading> slowOverlay = HTTPUtils::loading;
    HTTPUtils::Post(host, PurloCatConstants::BASE_URL() + "/api/v1/feedbacks",
                    R"({"feedback":"x"})", quick.Ok(), quick.Error(), true);
    const engine::Ref<Loading> quickOverlay = HTTPUtils::loading;
    ASSERT_TRUE(slowOverlay && quickOverlay && slowOverlay != quickOverlay);

    ASSERT_TRUE(RunUntil([&] { return !quick.calls.empty(); }));
    RunSeconds(0.5);
    EXPECT_FALSE(quickOverlay);
    ASSERT_TRUE(slowOverlay) << "the older overlay stays while its own request runs";
    // Still there is not enough: the quick answer must not have started its closing either.
    EXPECT_FALSE(slowOverlay->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return !slow.calls.empty(); }));
    RunSeconds(0.5);
    EXPECT_FALSE(slowOverlay);
}

TEST_F(HTTPUtilsTest, DotsGrowToTenAndStartAgain) {
    RequestHost* host = BuildHostScene();
    // Three real seconds keep the overlay open while the frames for 12 steps run through.
    server->AddFault({.delay = 3s, .status = 200});
    HTTPUtils::Get(host, PurloCatConstants::PLAYERS_ENDPOINT() + "/p/is-under-attack", nullptr,
                   nullptr, true);
    const engine::Ref<Loading> overlay = HTTPUtils::loading;
    ASSERT_TRUE(overlay);
    std::vector<std::string> shown;
    for (int step = 0; step < 12; ++step) {
        // Read before the wait, so the first entry is the text the overlay opens with.
        shown.push_back(overlay->dotsText->GetText());
        RunSeconds(Loading::DOTS_SECONDS);
    }
    std::vector<std::string> expected;
    std::string dots = ".";
    // Builds ".", ". ." and so on up to ten dots. The twelve samples are these ten, then one dot
    // and two dots again.
    for (int count = 1; count <= 10; ++count, dots += " .") expected.push_back(dots);
    expected.push_back(".");
    expected.push_back(". .");
    EXPECT_EQ(shown, expected);
    // Ten dots with nine blanks between them are 19 characters, the longest text there is.
    for (const std::string& text : shown) EXPECT_LE(text.size(), 19u);
}

TEST_F(HTTPUtilsTest, WithoutAnOverlayTemplateRequestsStillRun) {
    RequestHost* host = BuildHostScene(false);
    Outcome outcome;
    HTTPUtils::Post(host, PurloCatConstants::BASE_URL() + "/api/v1/feedbacks",
                    R"({"feedback":"x"})", outcome.Ok(), outcome.Error(), true);
    // An overlay was asked for, but this scene has no template for one, so the request runs
    // without it and without the overlay's time-out.
    EXPECT_FALSE(HTTPUtils::loading);
    ASSERT_TRUE(RunUntil([&] { return !outcome.calls.empty(); }));
    EXPECT_EQ(outcome.calls, std::vector<std::string>{"ok:"});
}

TEST_F(HTTPUtilsTest, IdsWithSlashQuestionMarkAndSpacesReachTheServerEncoded) {
    RequestHost* host = BuildHostScene();
    Outcome outcome;
    const std::string id = "g/1?x y";
    HTTPUtils::Get(host,
                   PurloCatConstants::KINGDOMS_ENDPOINT() + "?playerId=" + HTTPUtils::Escape(id) +
                       "&appVersion=" + HTTPUtils::Escape("1.0 beta"),
                   outcome.Ok(), outcome.Error(), false);
    ASSERT_TRUE(RunUntil([&] { return !outcome.calls.empty(); }));
    ASSERT_EQ(server->GetRequests().size(), 1u);
    // The slash becomes %2F, the question mark %3F and a space %20, not a plus sign. The
    // separators of the query itself are added outside Escape and stay as they are.
    EXPECT_EQ(server->GetRequests()[0].target,
              "/api/v1/kingdoms?playerId=g%2F1%3Fx%20y&appVersion=1.0%20beta");
}

}  // namespace
}  // namespace online_test
