#include "tests/server/TestServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testing_server {

namespace {

// Used for poll in milliseconds and for the socket timeouts in whole seconds (5000 / 1000 = 5), so
// a fraction of a second would be lost there.
constexpr int IO_TIMEOUT_MS = 5000;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%20" gives 2 * 16 + 0 = 32, a space. An escape that is cut short or not hexadecimal,
        // such as "%2" at the end or "%zz", is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Path segments of a raw target, each decoded; the query dropped.
std::vector<std::string> Segments(const std::string& target) {
    const std::string pathPart = target.substr(0, target.find('?'));
    std::vector<std::string> segments;
    // Skips the leading slash. "/api/v1/players" gives three segments, while a trailing slash adds
    // an empty fourth, so the routes that count segments no longer match.
    std::size_t start = 1;
    while (start <= pathPart.size()) {
        const std::size_t end = pathPart.find('/', start);
        const std::size_t stop = end == std::string::npos ? pathPart.size() : end;
        // Decoding comes after the split, so an escaped slash ("%2F") stays inside its segment.
        segments.push_back(Decode(pathPart.substr(start, stop - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return segments;
}

std::string JoinPath(const std::vector<std::string>& segments) {
    std::string path;
    for (const std::string& segment : segments) path += "/" + segment;
    return path;
}

// Header lines of a raw request, in order.
std::vector<std::pair<std::string, std::string>> ParseHeaders(const std::string& raw) {
    std::vector<std::pair<std::string, std::string>> headers;
    const std::size_t end = raw.find("\r\n\r\n");
    const std::string block = raw.substr(0, end);
    // The first line break ends the request line, so that line is never taken for a header.
    std::size_t start = block.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        const std::size_t next = block.find("\r\n", start);
        const std::string line =
            block.substr(start, next == std::string::npos ? next : next - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
            headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
        }
        start = next;
    }
    return headers;
}

// Also true on a hang-up or socket error; the read that follows then reports it.
bool WaitReadable(int socket) {
    pollfd entry{socket, POLLIN, 0};
    return ::poll(&entry, 1, IO_TIMEOUT_MS) > 0;
}

// One TLS connection as httplib's stream, keeping every byte read so that
// the header lines can be recorded in their order.
class TlsStream : public httplib::Stream {
  public:
    TlsStream(SSL* connection, int descriptor) : tls(connection), fd(descriptor) {}

    // Bytes already decrypted wait inside OpenSSL, where poll cannot see them. Without the
    // SSL_pending check a request that has fully arrived could wait out the timeout.
    bool is_readable() const override { return SSL_pending(tls) > 0 || WaitReadable(fd); }
    bool is_writable() const override { return !dropped; }
    ssize_t read(char* data, size_t size) override {
        if (SSL_pending(tls) == 0 && !WaitReadable(fd)) return -1;
        const int count = SSL_read(tls, data, static_cast<int>(size));
        if (count <= 0) return -1;
        // May take in body bytes too; ParseHeaders stops at the blank line.
        raw.append(data, static_cast<std::size_t>(count));
        return count;
    }
    ssize_t write(const char* data, size_t size) override {
        // After a drop httplib still tries to send its response. Refusing it here means the client
        // gets no byte of an answer.
        if (dropped) return -1;
        const int count = SSL_write(tls, data, static_cast<int>(size));
        return count > 0 ? count : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& remotePort) const override {
        ip = "127.0.0.1";
        remotePort = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& localPort) const override {
        ip = "127.0.0.1";
        localPort = 0;
    }
    socket_t socket() const override { return fd; }

    const std::string& Raw() const { return raw; }
    void Drop() { dropped = true; }
    bool IsDropped() const { return dropped; }

  private:
    SSL* tls;
    int fd;
    std::string raw;
    bool dropped = false;
};

// httplib's handlers are not given the stream, so the connection's thread leaves it here for
// Serve. It is set only around process_request, which calls the handler on the same thread.
thread_local TlsStream* currentStream = nullptr;

}  // namespace

// Names keep the order and spelling in which they were sent, repeats included.
std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) names.push_back(header.first);
    return names;
}

// Ignores case and returns the first match. A missing header and an empty one both give an empty
// string.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name)) return value;
    return "";
}

// httplib's request handling over our own TLS accept, so that the raw
// header lines can be read.
class TestServer::Listener : public httplib::Server {
  public:
    Listener(TestServer& server, const TestPki& pki) : owner(server) {
        context = SSL_CTX_new(TLS_server_method());
        // The context takes its own references to the certificate and key.
        SSL_CTX_use_certificate(context, pki.GetServerCertificate());
        SSL_CTX_use_PrivateKey(context, pki.GetServerKey());
        if (SSL_CTX_check_private_key(context) != 1)
            throw std::runtime_error("test server: certificate and key do not match");
        // One request per connection, so the recorded bytes belong to a single request.
        set_keep_alive_max_count(1);
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request, response);
        };
        // One handler takes every path for these methods; the routing is done later, in Answer.
        Get(".*", handler);
        Post(".*", handler);
        Patch(".*", handler);
        Put(".*", handler);
        Delete(".*", handler);
    }
    ~Listener() override { SSL_CTX_free(context); }

  private:
    // httplib calls this for an accepted socket, and it owns the descriptor from here on. The TLS
    // object goes first, then the socket it used. A failed handshake skips the request but goes
    // through the same cleanup.
    bool process_and_close_socket(socket_t fd) override {
        timeval timeout{IO_TIMEOUT_MS / 1000, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, fd);
        bool served = false;
        if (SSL_accept(tls) == 1) {
            TlsStream stream(tls, fd);
            currentStream = &stream;
            bool closed = false;
            served = process_request(stream, true, closed, [](httplib::Request&) {});
            currentStream = nullptr;
            // A dropped connection ends without TLS's closing message, so the client sees it break
            // off rather than finish.
            if (!stream.IsDropped()) SSL_shutdown(tls);
        }
        // OpenSSL's error queue belongs to the thread, so leftovers would show up in the next
        // connection the thread serves.
        ERR_clear_error();
        SSL_free(tls);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return served;
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest record;
        record.method = request.method;
        record.target = request.target;
        // The path is decoded and has no query, which is what fault prefixes are compared with;
        // the target stays raw so that Answer can split it itself.
        record.path = JoinPath(Segments(request.target));
        record.body = request.body;
        if (currentStream) record.headers = ParseHeaders(currentStream->Raw());
        int status = 200;
        std::string body;
        std::string contentType;
        std::string location;
        bool drop = false;
        owner.Handle(record, status, body, contentType, location, drop);
        // The response is left unfilled, since the stream now refuses to write it.
        if (drop && currentStream) {
            currentStream->Drop();
            return;
        }
        response.status = status;
        if (!location.empty()) response.set_header("Location", location);
        response.set_content(body, contentType.c_str());
    }

    TestServer& owner;
    SSL_CTX* context = nullptr;
};

TestServer::TestServer(const TestPki& pki, Credentials given)
    : credentials(std::move(given)), listener(std::make_unique<Listener>(*this, pki)) {}

TestServer::~TestServer() {
    Stop();
}

// Does nothing while already started. Port 0 lets the system choose a free one; another value must
// be free, or Start throws.
void TestServer::Start(int wanted) {
    if (thread.joinable()) return;
    if (wanted == 0) {
        port = listener->bind_to_any_port("127.0.0.1");
    } else {
        port = listener->bind_to_port("127.0.0.1", wanted) ? wanted : -1;
    }
    if (port <= 0) throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    // Start then waits until the listener runs, so a request made straight after it, or a Stop,
    // meets a running server.
    thread = std::thread([this] { listener->listen_after_bind(); });
    while (!listener->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestServer::Stop() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so a delay that is just about to sleep cannot miss it. The wake-up
        // comes before the join, which would otherwise last as long as the longest delay still
        // running.
        stopping = true;
    }
    changed.notify_all();
    // False after an earlier Stop, so the destructor may call it again.
    if (thread.joinable()) {
        listener->stop();
        thread.join();
    }
}

std::string TestServer::GetBaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port);
}

void TestServer::AddFault(Fault fault) {
    std::lock_guard lock(mutex);
    faults.push_back(std::move(fault));
}

void TestServer::ClearFaults() {
    std::lock_guard lock(mutex);
    faults.clear();
}

std::vector<RecordedRequest> TestServer::GetRequests() const {
    std::lock_guard lock(mutex);
    // A copy, so the test can read it while new requests arrive.
    return requests;
}

void TestServer::ClearRequests() {
    std::lock_guard lock(mutex);
    requests.clear();
}

// Counts all requests since the last ClearRequests, not those from now on: with two recorded, a
// count of 3 waits for one more. A request counts on arrival, before it is answered. False means
// the time ran out.
bool TestServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

// Also true at once when nothing has arrived yet, so wait for the request first. Idle means the
// answers are worked out; httplib may still be sending the last one.
bool TestServer::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return busy == 0; });
}

std::optional<nlohmann::ordered_json> TestServer::GetPlayer(const std::string& id) const {
    std::lock_guard lock(mutex);
    const auto found = players.find(id);
    if (found == players.end()) return std::nullopt;
    return found->second;
}

std::vector<nlohmann::ordered_json> TestServer::GetFeedbacks() const {
    std::lock_guard lock(mutex);
    return feedbacks;
}

// Adds to what the kingdoms say: true forces a yes, while false only withdraws that and does not
// hide an attack found in a kingdom.
void TestServer::SetUnderAttack(const std::string& playerId, bool attacked) {
    std::lock_guard lock(mutex);
    underAttack[playerId] = attacked;
}

// Replaces a record with the same id as a whole; one without a string id is ignored.
void TestServer::PutPlayer(const nlohmann::ordered_json& player) {
    std::lock_guard lock(mutex);
    if (player.contains("id") && player["id"].is_string())
        players[player["id"].get<std::string>()] = player;
}

void TestServer::PutKingdom(const nlohmann::ordered_json& kingdom) {
    std::lock_guard lock(mutex);
    kingdoms.Put(kingdom);
}

std::optional<nlohmann::ordered_json> TestServer::GetKingdom(const std::string& kingdomId) {
    std::lock_guard lock(mutex);
    return kingdoms.Get(kingdomId, players);
}

void TestServer::SetKingdomLevel(const std::string& kingdomId, int level) {
    std::lock_guard lock(mutex);
    kingdoms.SetLevel(kingdomId, level);
}

// Moves only the kingdoms' clock; fault delays still take real time.
void TestServer::AdvanceClock(std::chrono::seconds by) {
    std::lock_guard lock(mutex);
    kingdoms.AdvanceClock(by);
}

// Requests and faults stay, and so does the player counter, so ids handed out before are not given
// again.
void TestServer::ClearData() {
    std::lock_guard lock(mutex);
    players.clear();
    kingdoms.Clear();
    underAttack.clear();
    feedbacks.clear();
}

// The caller holds the mutex. The first fault that fits wins, in the order added; an empty method
// or prefix fits any request.
std::optional<Fault> TestServer::TakeFault(const RecordedRequest& request) {
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (!it->method.empty() && it->method != request.method) continue;
        if (request.path.rfind(it->pathPrefix, 0) != 0) continue;
        // Copied first, because erasing the entry would invalidate it. With times at 2 the fault
        // serves two requests and is then removed; at 0 or below it stays until ClearFaults.
        Fault fault = *it;
        if (it->times > 0 && --it->times == 0) faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

// The wait releases the mutex, so other requests go on meanwhile, and Stop cuts it short.
void TestServer::Delay(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, delay, [&] { return stopping; });
}

void TestServer::Handle(const RecordedRequest& request, int& status, std::string& body,
                        std::string& contentType, std::string& location, bool& drop) {
    std::optional<Fault> fault;
    {
        // Recording and counting as busy happen under one lock, so a test that has seen the
        // request cannot find the server idle before it is handled. The lock ends before the delay
        // and before Answer, whose methods take it themselves.
        std::lock_guard lock(mutex);
        requests.push_back(request);
        ++busy;
        fault = TakeFault(request);
    }
    changed.notify_all();
    // Applies to any kind of fault. One with only a delay goes on to the real answer.
    if (fault && fault->delay.count() > 0) Delay(fault->delay);

    Reply reply;
    // A drop takes precedence over a status. In both cases Answer is not called, so the request
    // changes no stored data.
    if (fault && fault->drop) {
        drop = true;
    } else if (fault && fault->status != 0) {
        reply.status = fault->status;
        reply.body = fault->body;
        location = fault->location;
    } else {
        reply = Answer(request);
    }
    status = reply.status;
    body = reply.body;
    contentType = reply.contentType;
    {
        std::lock_guard lock(mutex);
        --busy;
    }
    changed.notify_all();
}

TestServer::Reply TestServer::Answer(const RecordedRequest& request) {
    // Checked before the route, so a wrong key gives 401 even for a path that does not exist.
    if (request.Header("X-Api-Key") != credentials.apiKey ||
        request.Header("X-Api-Secret") != credentials.apiSecret)
        return {401, R"({"code":401,"message":"unknown API key or secret"})"};
    const std::vector<std::string> segments = Segments(request.target);
    // Also guards the indexing below: segments[2] is read only when there are at least three.
    const bool api = segments.size() >= 3 && segments[0] == "api" && segments[1] == "v1";
    if (api && segments[2] == "players") {
        if (request.method == "POST" && segments.size() == 3) return UpsertPlayer(request.body);
        // "/api/v1/players/p1/is-under-attack" has five segments, the id at index 3. Another
        // method or length falls through to the 404 at the end.
        if (request.method == "GET" && segments.size() == 5 && segments[4] == "is-under-attack")
            return IsUnderAttack(segments[3]);
    }
    if (api && segments[2] == "kingdoms") return Kingdoms(request, segments);
    if (api && segments[2] == "feedbacks" && segments.size() == 3 && request.method == "POST")
        return AddFeedback(request.body);
    return {404, R"({"code":404,"message":"not found"})"};
}

TestServer::Reply TestServer::UpsertPlayer(const std::string& body) {
    // With exceptions switched off, malformed JSON comes back as a discarded value and is answered
    // with 400.
    const auto sent = nlohmann::ordered_json::parse(body, nullptr, false);
    if (sent.is_discarded() || !sent.is_object() || !sent.contains("notifications") ||
        !sent["notifications"].is_object())
        return {400, R"({"code":400,"message":"not a player record"})"};
    std::lock_guard lock(mutex);
    std::string id;
    // A record that brings an id replaces the stored one outright, with no merging: fields it
    // leaves out are lost. A missing, empty or non-string id gets the next number.
    if (sent.contains("id") && sent["id"].is_string() && !sent["id"].get<std::string>().empty())
        id = sent["id"].get<std::string>();
    else
        id = "player-" + std::to_string(nextPlayerNumber++);
    nlohmann::ordered_json stored = sent;
    stored["id"] = id;
    players[id] = stored;
    nlohmann::ordered_json reply;
    // The reply has just these fields in this order, with null for those not sent; other fields
    // are stored but not returned.
    for (const char* field : {"id", "socialName", "nickname", "color", "notifications"})
        reply[field] = stored.contains(field) ? stored[field] : nlohmann::ordered_json();
    return {200, reply.dump()};
}

TestServer::Reply TestServer::IsUnderAttack(const std::string& playerId) {
    std::lock_guard lock(mutex);
    // Comes before the flag, so a player marked by SetUnderAttack but never stored still gives
    // 404.
    if (players.count(playerId) == 0) return {404, R"({"code":404,"message":"no such player"})"};
    const auto found = underAttack.find(playerId);
    const bool attacked =
        (found != underAttack.end() && found->second) || kingdoms.IsUnderAttack(playerId);
    return {200, attacked ? "true" : "false", "text/plain"};
}

namespace {
// The query's values, decoded ("+" stays a plus: the game escapes spaces as %20).
std::map<std::string, std::string> QueryOf(const std::string& target) {
    std::map<std::string, std::string> values;
    const std::size_t start = target.find('?');
    if (start == std::string::npos) return values;
    // Pairs are split before decoding, so an escaped "&" or "=" stays in its value. In "a=1&b&a=2"
    // the "b" is skipped for want of an equals sign, and the later "a" wins.
    std::size_t at = start + 1;
    while (at <= target.size()) {
        // Without another "&" find gives npos, which min turns into the end of the text; the next
        // start then lies beyond it and the loop ends.
        const std::size_t end = std::min(target.find('&', at), target.size());
        const std::string pair = target.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            values[Decode(pair.substr(0, equals))] = Decode(pair.substr(equals + 1));
        at = end + 1;
    }
    return values;
}
}  // namespace

TestServer::Reply TestServer::Kingdoms(const RecordedRequest& request,
                                       const std::vector<std::string>& segments) {
    // Held for the whole call, since the store has no lock of its own and Fetch also reads the
    // players.
    std::lock_guard lock(mutex);
    KingdomStore::Reply reply{404, R"({"code":404,"message":"not found"})"};
    if (request.method == "GET" && segments.size() == 3) {
        const auto query = QueryOf(request.target);
        const auto version = query.find("appVersion");
        // A missing and an empty version are refused alike, before the store is touched. A missing
        // playerId is passed on as an empty string instead.
        if (version == query.end() || version->second.empty())
            return {400, R"({"code":400,"message":"appVersion is missing"})"};
        const auto player = query.find("playerId");
        reply = kingdoms.Fetch(player == query.end() ? "" : player->second, players);
    } else if (request.method == "PATCH" && segments.size() == 7 && segments[4] == "regions") {
        // The seven segments are api, v1, kingdoms, the kingdom's id, regions, the region's id and
        // the action, hence the indexes 3, 5 and 6.
        reply = kingdoms.Patch(segments[3], segments[5], segments[6], request.body);
    }
    return {reply.status, reply.body};
}

TestServer::Reply TestServer::AddFeedback(const std::string& body) {
    const auto sent = nlohmann::ordered_json::parse(body, nullptr, false);
    // Only the presence of "feedback" is checked, not its type; the whole record is kept for
    // GetFeedbacks.
    if (sent.is_discarded() || !sent.is_object() || !sent.contains("feedback"))
        return {400, R"({"code":400,"message":"not a feedback record"})"};
    std::lock_guard lock(mutex);
    feedbacks.push_back(sent);
    return {201, ""};
}

}  // namespace testing_server
