/*
 * Owns the one shared HTTP client and creates it lazily. Current makes sure the pump is in place
 * before handing the client out, since transfers advance only when polled. PollCurrent creates
 * nothing, so a run that never uses HTTP pays for no client.
 */
#include "engine/platform/HttpClient.h"

#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/ServicePump.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

std::shared_ptr<HttpClient>& Installed() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

std::shared_ptr<HttpClient> FromSettings() {
    HttpClient::Options options;
    options.extraCaFile = Settings::Current().GetString(Settings::SERVER_CA_FILE);
    return std::make_shared<CurlHttpClient>(options);
}

}  // namespace

void HttpExchange::Finish(Result outcome, long status, std::string replyBody, std::string why) {
    result = outcome;
    statusCode = status;
    body = std::move(replyBody);
    error = std::move(why);
}

HttpClient& HttpClient::Current() {
    ServicePump::Ensure();
    if (!Installed()) Installed() = FromSettings();
    return *Installed();
}

void HttpClient::PollCurrent() {
    if (Installed()) Installed()->Poll();
}

// Null empties the slot, and the next Current builds a client from the settings as they are then.
void HttpClient::Install(std::shared_ptr<HttpClient> client) {
    Installed() = std::move(client);
}

}  // namespace engine
