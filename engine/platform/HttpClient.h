#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One request as the caller builds it. Headers go out in the order given.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// A request on its way. It is advanced only by HttpClient::Poll on the main
// thread. Dropping the last handle cancels the transfer: nothing of it is
// read or reported afterwards.
class HttpExchange {
  public:
    enum class Result {
        InProgress,
        // A completed exchange with a status below 400.
        Success,
        // No answer: refused, unreachable, certificate refused, timed out, cut.
        ConnectionError,
        // A completed exchange with a status of 400 or more.
        ProtocolError,
    };

    virtual ~HttpExchange() = default;

    Result GetResult() const { return result; }
    bool IsDone() const { return result != Result::InProgress; }
    // 0 when no answer came.
    long GetStatusCode() const { return statusCode; }
    const std::string& GetBody() const { return body; }
    // Why a connection error happened; never holds a request header.
    const std::string& GetError() const { return error; }

  protected:
    void Finish(Result outcome, long status, std::string replyBody, std::string why);

  private:
    Result result = Result::InProgress;
    long statusCode = 0;
    std::string body;
    std::string error;
};

// The game's HTTPS client. Requests run without blocking: Send returns at
// once and Poll, run once per frame by the engine, moves every transfer on.
class HttpClient {
  public:
    struct Options {
        // A PEM file of one more trusted root, besides the system's. The
        // checks of the certificate and of the host name are always on.
        std::string extraCaFile;
        std::chrono::milliseconds connectTimeout{10'000};
        // The whole exchange, connection included.
        std::chrono::milliseconds transferTimeout{30'000};
    };

    virtual ~HttpClient() = default;

    // Only https addresses are sent; any other fails as a connection error.
    // A redirect is followed only to the same scheme, host and port.
    virtual std::shared_ptr<HttpExchange> Send(HttpRequest request) = 0;
    // Moves the transfers on and finishes those that are done. Main thread only.
    virtual void Poll() = 0;
    // Transfers still running.
    virtual std::size_t GetActiveCount() const = 0;

    virtual void Configure(Options options) = 0;

    // The installed client, made at first use (a libcurl one, configured from
    // the settings' serverCaFile). Every use installs the frame's poll.
    static HttpClient& Current();
    // Installs a client (nullptr restores a fresh one made from the settings).
    static void Install(std::shared_ptr<HttpClient> client);
    // Polls the installed client; nothing when none was made yet.
    static void PollCurrent();
};

}  // namespace engine
