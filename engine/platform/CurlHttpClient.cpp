/*
 * Sends HTTPS requests through one curl multi handle without blocking the caller. Send sets up a
 * transfer and returns an exchange; nothing moves until Poll is called, and it has to be called
 * repeatedly until the exchange is done. The client holds each exchange weakly, so a caller
 * cancels a request by letting go of it. Redirects are followed by hand, and only within the
 * origin of the first address. All curl state lives in Core, which Configure replaces as a whole.
 */
#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int MAX_REDIRECTS = 5;

// The static local runs the global set-up once per process, even when several clients are created
// at the same time.
void EnsureCurlGlobal() {
    static const bool ready = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)ready;
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Scheme, host and port of an address, or empty when it cannot be read.
std::string OriginOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // The default port is filled in when the address names none, so an https address with and
        // without :443 gives the same origin.
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
        }
        // Parts that were not reached are still null, which curl_free accepts.
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

// The certificates of a PEM file; none when it cannot be read.
std::vector<X509*> ReadCertificates(const std::string& file) {
    std::vector<X509*> certificates;
    FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream) return certificates;
    // Reading stops at the end of the file or at the first block that fails; certificates read
    // before that are kept. The caller owns them and must free each one.
    while (X509* certificate = PEM_read_X509(stream, nullptr, nullptr, nullptr))
        certificates.push_back(certificate);
    std::fclose(stream);
    return certificates;
}

// Makes Finish public here, so the client can complete an exchange that callers see only as an
// HttpExchange.
class CurlExchange : public HttpExchange {
  public:
    using HttpExchange::Finish;
};

}  // namespace

// Curl keeps raw pointers to a Transfer's reply target, error buffer and body, and to the Core
// itself. Transfers are therefore held by unique_ptr, so their addresses stay put when the vector
// grows.
struct CurlHttpClient::Core {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        std::string origin;
        std::string reply;
        char errorText[CURL_ERROR_SIZE] = {};
        int redirects = 0;
        std::weak_ptr<CurlExchange> exchange;

        // The easy handle must already be out of the multi handle. It goes before the header list,
        // which it still refers to.
        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    Options options;
    CURLM* multi = nullptr;
    std::vector<X509*> extraRoots;
    std::vector<std::unique_ptr<Transfer>> transfers;

    explicit Core(Options given) : options(std::move(given)) {
        EnsureCurlGlobal();
        multi = curl_multi_init();
        if (!options.extraCaFile.empty()) {
            extraRoots = ReadCertificates(options.extraCaFile);
            if (extraRoots.empty())
                Log::Warning("The server CA file " + options.extraCaFile +
                             " holds no certificate that could be read; it adds no root");
        }
    }

    // The order matters: easy handles leave the multi handle, are then cleaned up with their
    // transfers, and only after that is the multi handle itself closed.
    ~Core() {
        for (auto& transfer : transfers) curl_multi_remove_handle(multi, transfer->easy);
        transfers.clear();
        curl_multi_cleanup(multi);
        for (X509* certificate : extraRoots) X509_free(certificate);
    }

    // Called once for each piece of the body as it arrives. Returning any number other than the
    // bytes received would make curl abort the transfer.
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
        static_cast<Transfer*>(user)->reply.append(data, size * count);
        return size * count;
    }

    // Adds the extra roots to those curl has already loaded, rather than replacing them. The store
    // takes its own reference to each certificate, so extraRoots keeps its ownership.
    static CURLcode AddRoots(CURL*, void* sslContext, void* user) {
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        for (X509* certificate : static_cast<Core*>(user)->extraRoots)
            X509_STORE_add_cert(store, certificate);
        return CURLE_OK;
    }

    // Sets up the easy handle for the first request and again for every followed redirect. The
    // reset drops all options, so anything a transfer needs has to be set here. The handle must
    // not be in the multi handle meanwhile.
    void Prepare(Transfer& transfer) {
        CURL* easy = transfer.easy;
        curl_easy_reset(easy);
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name, in addition to the chain
        // check above.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Redirects are looked at here, so that none leaves the origin.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options.connectTimeout.count()));
        // A redirect starts the handle anew, so this limit applies to each hop and not to the
        // whole chain.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(options.transferTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        if (!extraRoots.empty()) {
            // A root added to a cached store would outlive this client.
            curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddRoots);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);
        }

        const std::string method = request.method;
        if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes. Curl doesn't copy the body, so
            // request.body must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            // Replaces only the method word: a PUT is sent like a POST, body included.
            if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        // The old list can be freed because the reset above made the handle forget it.
        if (transfer.headers) curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
        for (const auto& [name, value] : request.headers)
            transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
        // A body is sent at once, without waiting for "100 Continue".
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        transfer.reply.clear();
        transfer.errorText[0] = '\0';
    }

    void Finish(Transfer& transfer, CURLcode code) {
        auto exchange = transfer.exchange.lock();
        if (!exchange) return;
        if (code != CURLE_OK) {
            std::string why = curl_easy_strerror(code);
            if (transfer.errorText[0] != '\0') why += ": " + std::string(transfer.errorText);
            exchange->Finish(HttpExchange::Result::ConnectionError, 0, "", why);
            return;
        }
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        // A 404 becomes ProtocolError but still carries its status and body. A 304, which has no
        // redirect target, ends as Success.
        const HttpExchange::Result result =
            status >= 400 ? HttpExchange::Result::ProtocolError : HttpExchange::Result::Success;
        exchange->Finish(result, status, std::move(transfer.reply), "");
    }

    // Restarts the transfer at the redirect's target when it may be
    // followed; false when the transfer is over.
    bool FollowRedirect(Transfer& transfer) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        char* target = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &target);
        if (status < 300 || status >= 400 || target == nullptr) return false;
        // Copied because the string belongs to the easy handle, which is about to be reset.
        const std::string next = target;
        auto exchange = transfer.exchange.lock();
        if (!exchange) return false;
        // Compared with the first address, not the previous hop. A change of scheme or port is
        // refused too, and so is an unreadable target, whose origin is empty.
        if (OriginOf(next) != transfer.origin) {
            exchange->Finish(HttpExchange::Result::ConnectionError, status, "",
                             "a redirect to another host was refused");
            // True here means the exchange has been finished with an error, not restarted; Poll
            // tells the two apart with IsDone.
            return true;
        }
        // Five redirects are followed; the sixth ends the exchange.
        if (++transfer.redirects > MAX_REDIRECTS) {
            exchange->Finish(HttpExchange::Result::ConnectionError, status, "",
                             "too many redirects");
            return true;
        }
        transfer.request.url = next;
        // As browsers do: only 307 and 308 repeat the method and its body.
        if (status != 307 && status != 308) {
            transfer.request.method = "GET";
            transfer.request.body.clear();
        }
        // Curl starts a finished handle again only after it has been removed and added back, and
        // the options are changed in between.
        curl_multi_remove_handle(multi, transfer.easy);
        Prepare(transfer);
        curl_multi_add_handle(multi, transfer.easy);
        return true;
    }

    // An expired exchange means the caller has let go of it. The handle leaves the multi handle
    // before the erase destroys the transfer.
    void DropCancelled() {
        std::erase_if(transfers, [this](const std::unique_ptr<Transfer>& transfer) {
            if (!transfer->exchange.expired()) return false;
            curl_multi_remove_handle(multi, transfer->easy);
            return true;
        });
    }

    // Does whatever work is possible now and returns without waiting for the network. Cancelled
    // transfers are dropped first, so no work is spent on them.
    void Poll() {
        DropCancelled();
        if (transfers.empty()) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(
                transfers.begin(), transfers.end(),
                [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
            if (found == transfers.end()) continue;
            Transfer& transfer = **found;
            // Read before FollowRedirect, because removing the handle from the multi handle
            // invalidates the message.
            const CURLcode code = message->data.result;
            if (code == CURLE_OK && FollowRedirect(transfer)) {
                auto exchange = transfer.exchange.lock();
                if (exchange && !exchange->IsDone()) continue;  // restarted
            } else {
                Finish(transfer, code);
            }
            curl_multi_remove_handle(multi, transfer.easy);
            transfers.erase(found);
        }
    }
};

CurlHttpClient::CurlHttpClient(Options options)
    : core(std::make_unique<Core>(std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

// A refused address gives an exchange that is already finished, so callers handle it like any
// other failure. An unreadable address has an empty origin and is refused here as well.
std::shared_ptr<HttpExchange> CurlHttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<CurlExchange>();
    auto transfer = std::make_unique<Core::Transfer>();
    transfer->origin = OriginOf(request.url);
    if (transfer->origin.rfind("https://", 0) != 0) {
        exchange->Finish(HttpExchange::Result::ConnectionError, 0, "",
                         "only https addresses are sent");
        return exchange;
    }
    transfer->easy = curl_easy_init();
    transfer->request = std::move(request);
    transfer->exchange = exchange;
    // Prepare hands curl pointers into the transfer, so the request must already have been moved
    // in. Moving the unique_ptr into the list afterwards leaves the transfer where it is.
    core->Prepare(*transfer);
    curl_multi_add_handle(core->multi, transfer->easy);
    core->transfers.push_back(std::move(transfer));
    return exchange;
}

void CurlHttpClient::Poll() {
    core->Poll();
}

// Includes cancelled transfers until the next Poll drops them.
std::size_t CurlHttpClient::GetActiveCount() const {
    return core->transfers.size();
}

void CurlHttpClient::Configure(Options options) {
    // Transfers in flight were set up for the old roots: they end here.
    for (auto& transfer : core->transfers)
        if (auto exchange = transfer->exchange.lock())
            exchange->Finish(HttpExchange::Result::ConnectionError, 0, "",
                             "the client was reconfigured");
    // The new Core is built first; the assignment then destroys the old one along with its
    // transfers and roots.
    core = std::make_unique<Core>(std::move(options));
}

}  // namespace engine
