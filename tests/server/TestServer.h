#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/server/KingdomStore.h"
#include "tests/server/TestPki.h"

namespace testing_server {

// One request as it reached the server.
struct RecordedRequest {
    std::string method;
    // The request target exactly as sent: path and query, still encoded.
    std::string target;
    // The path with each segment decoded, without the query.
    std::string path;
    // Every header line in the order it came.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::vector<std::string> HeaderNames() const;
    // The first header of that name (letter case ignored), or empty.
    std::string Header(const std::string& name) const;
};

// A reply changed on demand, for the next `times` requests that match.
struct Fault {
    std::string method;      // empty: any method
    std::string pathPrefix;  // against the decoded path; empty: any path
    std::chrono::milliseconds delay{0};
    // Close the connection without a reply.
    bool drop = false;
    // Non-zero: answer with this status and body instead of the normal reply.
    int status = 0;
    std::string body;
    // With a 3xx status: the Location header.
    std::string location;
    int times = 1;  // -1: every matching request
};

// The game server for tests: HTTPS on 127.0.0.1 only, with the certificate
// of a TestPki. Answers the players, kingdom and feedback requests (the
// kingdoms' rules are KingdomStore's), keeps its data in
// memory, records every request, and delays, drops or fails replies when
// asked. Requests without the configured API key and secret get 401.
class TestServer {
  public:
    struct Credentials {
        std::string apiKey;
        std::string apiSecret;
    };

    TestServer(const TestPki& pki, Credentials credentials);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on the port (0: any free one); throws std::runtime_error when
    // it cannot.
    void Start(int port = 0);
    void Stop();
    int GetPort() const { return port; }
    // "https://127.0.0.1:<port>"
    std::string GetBaseUrl() const;

    void AddFault(Fault fault);
    void ClearFaults();

    std::vector<RecordedRequest> GetRequests() const;
    void ClearRequests();
    // Waits (real time) until at least `count` requests have arrived.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Waits until every request that arrived has been answered or dropped.
    bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

    // Data as the server holds it.
    std::optional<nlohmann::ordered_json> GetPlayer(const std::string& id) const;
    std::vector<nlohmann::ordered_json> GetFeedbacks() const;
    void SetUnderAttack(const std::string& playerId, bool underAttack);
    // A player record as an upsert would have left it (members of a placed kingdom).
    void PutPlayer(const nlohmann::ordered_json& player);
    // A kingdom in wire form with its members by id (KingdomStore::Put).
    void PutKingdom(const nlohmann::ordered_json& kingdom);
    std::optional<nlohmann::ordered_json> GetKingdom(const std::string& kingdomId);
    void SetKingdomLevel(const std::string& kingdomId, int level);
    // Moves the clock of the attack-back windows forward.
    void AdvanceClock(std::chrono::seconds by);
    // Forgets every player, kingdom, attack flag and feedback.
    void ClearData();

  private:
    class Listener;
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    Reply Answer(const RecordedRequest& request);
    Reply UpsertPlayer(const std::string& body);
    Reply IsUnderAttack(const std::string& playerId);
    Reply AddFeedback(const std::string& body);
    Reply Kingdoms(const RecordedRequest& request, const std::vector<std::string>& segments);
    std::optional<Fault> TakeFault(const RecordedRequest& request);
    // Sleeps, waking early when the server stops.
    void Delay(std::chrono::milliseconds delay);
    void Handle(const RecordedRequest& request, int& status, std::string& body,
                std::string& contentType, std::string& location, bool& drop);

    Credentials credentials;
    std::unique_ptr<Listener> listener;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    int busy = 0;
    std::vector<RecordedRequest> requests;
    std::vector<Fault> faults;
    std::map<std::string, nlohmann::ordered_json> players;
    std::map<std::string, bool> underAttack;
    std::vector<nlohmann::ordered_json> feedbacks;
    KingdomStore kingdoms;
    int nextPlayerNumber = 1;
};

}  // namespace testing_server
