/*
 * Runs the curl-based client against a real HTTPS server on this machine, with certificates made
 * for the test run. Server, certificates and credentials are set up once for the suite, while each
 * test gets a new client and a server with no recorded requests or faults. A test may queue a
 * fault that shapes the reply, then sends a request, polls until the exchange is over, and checks
 * both what the caller sees and what the server received. The tests also cover refused
 * certificates, redirects, time-outs and cancelling. A last test checks URL encoding without any
 * network.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UrlEncoding.h"
#include "tests/server/TestPki.h"
#include "tests/server/TestServer.h"

using namespace std::chrono_literals;
using engine::HttpExchange;
using testing_server::Fault;

namespace {

std::string RandomToken(std::size_t length) {
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string token;
    // Subtracting 1 leaves out the terminating zero of the array, so the index runs from 0 to 61
    // over 62 characters.
    for (std::size_t i = 0; i < length; ++i) token += LETTERS[random() % (sizeof LETTERS - 1)];
    return token;
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Each step needs the one before: the certificates are written into the folder, and the server
    // is built from the certificates and the credentials.
    static void SetUpTestSuite() {
        folder = std::make_unique<testing_server::TempFolder>("purlocat-http");
        pki = std::make_unique<testing_server::TestPki>(folder->GetPath() / "trusted");
        credentials = {RandomToken(32), RandomToken(51)};
        server = std::make_unique<testing_server::TestServer>(*pki, credentials);
        server->Start();
    }
    // Takes things down in reverse order, so that the server stops before its certificates and
    // their folder go.
    static void TearDownTestSuite() {
        server.reset();
        pki.reset();
        folder.reset();
    }
    void SetUp() override {
        // The server is shared by the suite, so leftovers from an earlier test would upset request
        // counts and replies.
        server->ClearRequests();
        server->ClearFaults();
        engine::HttpClient::Options options;
        // The server's certificate is signed by the test's own root, which the system does not
        // know; without this file every connection would be refused.
        options.extraCaFile = pki->GetCaFile().string();
        client = std::make_unique<engine::CurlHttpClient>(options);
    }

    // Fills in the headers in a fixed order, key before secret, which the first test checks on
    // arrival. An empty path is used by tests that replace the URL afterwards.
    engine::HttpRequest Request(const std::string& method, const std::string& path,
                                std::string body = "") const {
        engine::HttpRequest request;
        request.method = method;
        request.url = server->GetBaseUrl() + path;
        request.headers = {{"Content-Type", "application/json"},
                           {"X-Api-Key", credentials.apiKey},
                           {"X-Api-Secret", credentials.apiSecret}};
        request.body = std::move(body);
        return request;
    }

    // Polls as a frame loop would, until the exchange is over.
    bool Await(const std::shared_ptr<HttpExchange>& exchange,
               std::chrono::milliseconds limit = 10s) {
        // The limit keeps a transfer that never ends from hanging the suite. The steady clock is
        // used because changes to the system time do not affect it.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!exchange->IsDone() && std::chrono::steady_clock::now() < end) {
            client->Poll();
            std::this_thread::sleep_for(1ms);
        }
        // Returns false on time-out; callers assert on it before they look at the result.
        return exchange->IsDone();
    }

    static inline std::unique_ptr<testing_server::TempFolder> folder;
    static inline std::unique_ptr<testing_server::TestPki> pki;
    static inline testing_server::TestServer::Credentials credentials;
    static inline std::unique_ptr<testing_server::TestServer> server;
    std::unique_ptr<engine::CurlHttpClient> client;
};

TEST_F(HttpClientTest, PostSendsMethodHeadersInOrderAndBody) {
    // The accented letter takes two bytes in UTF-8, so a length counted in characters would cut
    // the body short.
    const std::string body = R"({"id":null,"socialName":"Fé","notifications":{}})";
    auto exchange = client->Send(Request("POST", "/api/v1/players", body));
    EXPECT_FALSE(exchange->IsDone()) << "Send never blocks for the answer";
    ASSERT_TRUE(Await(exchange));

    EXPECT_EQ(exchange->GetResult(), HttpExchange::Result::Success);
    EXPECT_EQ(exchange->GetStatusCode(), 200);
    EXPECT_NE(exchange->GetBody().find("\"id\":\"player-"), std::string::npos);

    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/players");
    EXPECT_EQ(requests[0].body, body);
    const auto names = requests[0].HeaderNames();
    const auto key = std::find(names.begin(), names.end(), "X-Api-Key");
    const auto secret = std::find(names.begin(), names.end(), "X-Api-Secret");
    // Both headers must be found before their positions are compared, since a missing one would
    // give the end iterator.
    ASSERT_NE(key, names.end());
    ASSERT_NE(secret, names.end());
    EXPECT_LT(key, secret) << "the key header goes out before the secret header";
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
}

// An HTTP error status is still an answer: it gives ProtocolError with status and body kept, so
// the caller can read the error details. ConnectionError, with status 0 and no body, means that no
// answer arrived.
TEST_F(HttpClientTest, MethodsAndOutcomesAsTheCallerSeesThem) {
    struct Case {
        const char* name;
        std::string method;
        Fault fault;
        HttpExchange::Result result;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"get", "GET", {.status = 200, .body = "true"}, HttpExchange::Result::Success, 200, "true"},
        {"patch with an empty reply",
         "PATCH",
         {.status = 204},
         HttpExchange::Result::Success,
         204,
         ""},
        {"404",
         "PATCH",
         {.status = 404, .body = "{\"code\":404}"},
         HttpExchange::Result::ProtocolError,
         404,
         "{\"code\":404}"},
        {"409",
         "PATCH",
         {.status = 409, .body = R"({"code":1,"message":"taken"})"},
         HttpExchange::Result::ProtocolError,
         409,
         R"({"code":1,"message":"taken"})"},
        {"500",
         "POST",
         {.status = 500, .body = "oops"},
         HttpExchange::Result::ProtocolError,
         500,
         "oops"},
        {"dropped", "POST", {.drop = true}, HttpExchange::Result::ConnectionError, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->AddFault(c.fault);
        auto exchange = client->Send(Request(c.method, "/api/v1/kingdoms/k/regions/1", "{}"));
        ASSERT_TRUE(Await(exchange));
        EXPECT_EQ(exchange->GetResult(), c.result);
        EXPECT_EQ(exchange->GetStatusCode(), c.status);
        EXPECT_EQ(exchange->GetBody(), c.body);
        ASSERT_FALSE(server->GetRequests().empty());
        // Requests pile up over the loop, so the latest one belongs to this case.
        EXPECT_EQ(server->GetRequests().back().method, c.method);
    }
}

TEST_F(HttpClientTest, NoServerListeningIsAConnectionError) {
    // Starting and then stopping a server yields a port that was just given up, so nothing should
    // be listening on it.
    testing_server::TestServer stopped(*pki, credentials);
    stopped.Start();
    // The address is taken while the server is still running, as it includes the port.
    const std::string url = stopped.GetBaseUrl() + "/api/v1/players";
    stopped.Stop();
    engine::HttpRequest request = Request("GET", "");
    request.url = url;
    auto exchange = client->Send(request);
    ASSERT_TRUE(Await(exchange));
    EXPECT_EQ(exchange->GetResult(), HttpExchange::Result::ConnectionError);
    EXPECT_FALSE(exchange->GetError().empty());
}

// The impostor accepts the same credentials, so a refusal can only come from its certificate.
TEST_F(HttpClientTest, ServerSignedByAnUnconfiguredRootIsRefused) {
    testing_server::TestPki rogue(folder->GetPath() / "rogue", "Some Other CA");
    testing_server::TestServer impostor(rogue, credentials);
    impostor.Start();
    // Trusting one extra root must not loosen the check for others, and without it the system's
    // roots must refuse the impostor as well.
    for (const bool withExtraRoot : {true, false}) {
        SCOPED_TRACE(withExtraRoot ? "our test root configured" : "system roots only");
        engine::HttpClient::Options options;
        if (withExtraRoot) options.extraCaFile = pki->GetCaFile().string();
        engine::CurlHttpClient strict(options);
        engine::HttpRequest request = Request("GET", "/api/v1/players/x/is-under-attack");
        request.url = impostor.GetBaseUrl() + "/api/v1/players/x/is-under-attack";
        auto exchange = strict.Send(request);
        // Await polls the fixture's client, so this separate client needs a loop of its own.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!exchange->IsDone() && std::chrono::steady_clock::now() < end) {
            strict.Poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(exchange->GetResult(), HttpExchange::Result::ConnectionError);
    }
    // The TLS handshake comes before any HTTP data, so refusing the certificate keeps the
    // credentials from being sent.
    EXPECT_TRUE(impostor.GetRequests().empty()) << "no request was sent over the refused link";
}

TEST_F(HttpClientTest, OnlyHttpsIsSent) {
    engine::HttpRequest request = Request("GET", "");
    // Uses the port of the running server, so the failure is due to the scheme and not to a
    // missing listener.
    request.url = "http://127.0.0.1:" + std::to_string(server->GetPort()) + "/api/v1/players";
    auto exchange = client->Send(request);
    // Already over without a single Poll: the request is turned down inside Send and never becomes
    // an active transfer.
    EXPECT_TRUE(exchange->IsDone());
    EXPECT_EQ(exchange->GetResult(), HttpExchange::Result::ConnectionError);
    EXPECT_EQ(client->GetActiveCount(), 0u);
}

TEST_F(HttpClientTest, RedirectIsFollowedOnlyWithinTheSameOrigin) {
    const std::string sameOrigin = server->GetBaseUrl() + "/api/v1/players/p/is-under-attack";
    // A 307 asks for the same method again at the new address. Two requests are expected, the one
    // for /old and the one it points to, and the second still carries the key.
    server->AddFault({.pathPrefix = "/old", .status = 307, .location = sameOrigin});
    auto followed = client->Send(Request("GET", "/old"));
    ASSERT_TRUE(Await(followed));
    ASSERT_EQ(server->GetRequests().size(), 2u);
    EXPECT_EQ(server->GetRequests()[1].target, "/api/v1/players/p/is-under-attack");
    EXPECT_EQ(server->GetRequests()[1].Header("X-Api-Key"), credentials.apiKey);

    server->ClearRequests();
    // Same scheme and same port, so only the host name differs, and that alone must be enough to
    // stop the redirect.
    const std::string otherHost =
        "https://localhost:" + std::to_string(server->GetPort()) + "/api/v1/players";
    server->AddFault({.pathPrefix = "/old", .status = 302, .location = otherHost});
    auto refused = client->Send(Request("POST", "/old", "{}"));
    ASSERT_TRUE(Await(refused));
    EXPECT_EQ(refused->GetResult(), HttpExchange::Result::ConnectionError);
    // The one request is the original; the redirect itself was never sent.
    EXPECT_EQ(server->GetRequests().size(), 1u) << "the other host never sees the credentials";
}

TEST_F(HttpClientTest, TransferTimeOutEndsASlowReply) {
    engine::HttpClient::Options options;
    // Configure takes a whole new set of options, so the root has to be given again. Without it
    // the certificate would be refused, and the test would see ConnectionError for the wrong
    // reason.
    options.extraCaFile = pki->GetCaFile().string();
    options.transferTimeout = 300ms;
    client->Configure(options);
    server->AddFault({.delay = 3s, .status = 200, .body = "late"});
    const auto start = std::chrono::steady_clock::now();
    auto exchange = client->Send(Request("GET", "/api/v1/players/p/is-under-attack"));
    ASSERT_TRUE(Await(exchange));
    EXPECT_EQ(exchange->GetResult(), HttpExchange::Result::ConnectionError);
    // The bound lies between the 300 ms limit and the server's 3 s delay, so passing means that
    // the time-out ended the transfer and not the late reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(HttpClientTest, DroppingTheExchangeCancelsTheTransfer) {
    // The delay keeps the reply outstanding while the exchange is dropped.
    server->AddFault({.delay = 500ms, .status = 200, .body = "late"});
    auto exchange = client->Send(Request("GET", "/api/v1/players/p/is-under-attack"));
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Waits only until the server has the request, not for the answer, so the transfer is
    // cancelled while under way. Polling goes on in between to move it forward.
    while (!server->WaitForRequests(1, 1ms) && std::chrono::steady_clock::now() < end)
        client->Poll();
    ASSERT_EQ(server->GetRequests().size(), 1u);
    std::weak_ptr<HttpExchange> watched = exchange;
    // This was the only owner, so the exchange is destroyed here; the next Poll then finds the
    // transfer without one and removes it.
    exchange.reset();
    EXPECT_TRUE(watched.expired()) << "the client keeps no owning reference";
    client->Poll();
    EXPECT_EQ(client->GetActiveCount(), 0u);
}

TEST_F(HttpClientTest, EncodedIdsReachTheServerAsOneSegment) {
    // Each of these characters would change the URL if sent as it is: the slash would split the
    // segment, the question mark would start a query and the hash a fragment.
    const std::string id = "a/b?c d&e#f";
    auto exchange = client->Send(Request(
        "GET", "/api/v1/players/" + engine::UrlEncoding::EncodeComponent(id) + "/is-under-attack"));
    ASSERT_TRUE(Await(exchange));
    ASSERT_EQ(server->GetRequests().size(), 1u);
    EXPECT_EQ(server->GetRequests()[0].target,
              "/api/v1/players/a%2Fb%3Fc%20d%26e%23f/is-under-attack");
    // The target is the path as sent, while path is the decoded form, so the id comes back
    // unchanged.
    EXPECT_EQ(server->GetRequests()[0].path, "/api/v1/players/" + id + "/is-under-attack");
}

// Letters, digits and - . _ ~ pass through. Everything else is encoded byte by byte, so é, two
// bytes in UTF-8, becomes two escapes, and a space becomes %20, not a plus sign.
TEST(UrlEncodingTest, KeepsUnreservedAndEncodesEverythingElse) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"/?&=#+%", "%2F%3F%26%3D%23%2B%25"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::UrlEncoding::EncodeComponent(c.in), c.out) << c.in;
}

}  // namespace
