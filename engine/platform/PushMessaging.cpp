/*
 * Delivers a device token and push messages from files in a folder. The first subscription of
 * either kind installs an input-phase hook, which polls at intervals while this service is the
 * installed one. A poll announces the token if it differs from the last one announced, then takes
 * the .json files in name order and hands each valid message to the handlers.
 */
#include "engine/platform/PushMessaging.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/InputFile.h"
#include "engine/platform/ServicePump.h"

namespace engine {

namespace {

constexpr std::uintmax_t MAX_TOKEN_BYTES = 4096;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to keep; leaving here keeps npos out of the arithmetic
    // below. For " ab\n" first is 1 and last is 2, so 2 characters are taken.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

const char* PushMessaging::StatusName(DependencyStatus value) {
    switch (value) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

std::shared_ptr<PushMessaging> PushMessaging::MakeDefault() {
    return std::make_shared<FolderPushMessaging>(DataPaths::DataFolder() / "push");
}

FolderPushMessaging::FolderPushMessaging(std::filesystem::path pushFolder)
    : folder(std::move(pushFolder)) {}

void FolderPushMessaging::CheckAndFixDependencies(StatusCallback callback) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const DependencyStatus answer = error ? DependencyStatus::UnavailableMissing : status;
    // The answer is captured now, so a later change of status does not alter this reply.
    ServicePump::Post([callback = std::move(callback), answer] {
        if (callback) callback(answer);
    });
}

void FolderPushMessaging::AddTokenReceived(TokenHandler handler) {
    tokenHandlers.push_back(std::move(handler));
    // A new subscriber hears the current token at the next read.
    announcedToken.clear();
    // Zero makes the next hook call poll without waiting out the interval. With the announced
    // token cleared, earlier subscribers hear it again too.
    nextPoll = 0.0;
    EnsureHooked();
}

void FolderPushMessaging::AddMessageReceived(MessageHandler handler) {
    messageHandlers.push_back(std::move(handler));
    EnsureHooked();
}

void FolderPushMessaging::EnsureHooked() {
    // One hook serves both kinds of handler, and the token doubles as the mark that it is
    // installed.
    if (hookToken) return;
    hookToken = std::make_shared<int>(0);
    std::weak_ptr<int> alive = hookToken;
    // The service outlives no installation: the hook checks that it is still
    // the installed one before it reads.
    Engine::AddHook(Engine::Phase::Input, [this, alive] {
        // The hook holds a bare pointer to this object, so the weak reference must be tested
        // before any member is touched.
        if (alive.expired() || &PushMessaging::Current() != this) return;
        if (Time::realtimeSinceStartup < nextPoll) return;
        nextPoll = Time::realtimeSinceStartup + POLL_SECONDS;
        Poll();
    });
}

void FolderPushMessaging::Poll() {
    if (!tokenHandlers.empty()) ReadToken();
    // Without a message handler the files stay in the folder, so messages that come before the
    // first subscription wait for it.
    if (!messageHandlers.empty()) ReadMessages();
}

void FolderPushMessaging::ReadToken() {
    const std::filesystem::path file = folder / TOKEN_FILE;
    std::error_code error;
    std::string token;
    if (std::filesystem::exists(file, error)) {
        try {
            token = Trimmed(ReadInputFile(file, MAX_TOKEN_BYTES, "push token file"));
        } catch (const InputFileError& problem) {
            Log::Warning(problem.what());
            // Leaving here keeps a file that could not be read from being overwritten with a new
            // token below; the next poll tries it again.
            return;
        }
    }
    // A missing or blank file gets a new token, written back so that later polls find the same
    // one.
    if (token.empty()) {
        token = Guid::NewGuid();
        std::filesystem::create_directories(folder, error);
        std::ofstream(file, std::ios::trunc) << token << "\n";
    }
    if (token == announcedToken) return;
    // Set before the handlers run: a handler that adds a subscriber clears it again, and that must
    // last for the newcomer to hear the token at the next poll.
    announcedToken = token;
    // The loop runs over a copy, since a handler that subscribes another would grow the list being
    // walked.
    for (const TokenHandler& handler : std::vector<TokenHandler>(tokenHandlers)) handler(token);
}

void FolderPushMessaging::ReadMessages() {
    std::error_code error;
    // Paths are gathered first because the loop below deletes and renames files in the same
    // folder.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Names compare as text, so 10.json comes before 2.json.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::optional<Message> message;
        try {
            message = Parse(ReadInputFile(file, MAX_MESSAGE_BYTES, "push message"));
        } catch (const InputFileError& problem) {
            Log::Warning(problem.what());
        }
        if (!message) {
            Log::Warning("push message " + file.filename().string() +
                         " is not a message; it is set aside as .bad");
            // The added ending takes the file out of the .json filter, so it is not parsed again
            // at each poll; deleting it is the fallback.
            std::filesystem::rename(file, file.string() + ".bad", error);
            if (error) std::filesystem::remove(file, error);
            continue;
        }
        // Removed before delivery, so that a handler that throws does not get the same message
        // again at the next poll.
        std::filesystem::remove(file, error);
        for (const MessageHandler& handler : std::vector<MessageHandler>(messageHandlers))
            handler(*message);
    }
}

std::optional<PushMessaging::Message> FolderPushMessaging::Parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    Message message;
    if (parsed.contains("data")) {
        const nlohmann::json& data = parsed["data"];
        if (!data.is_object()) return std::nullopt;
        for (const auto& [key, value] : data.items()) {
            // One value that is not text rejects the whole message: {"data":{"n":5}} yields none.
            if (!value.is_string()) return std::nullopt;
            message.data[key] = value.get<std::string>();
        }
    }
    // A null notification counts as absent, while an empty object sets the body to empty text.
    if (parsed.contains("notification") && !parsed["notification"].is_null()) {
        const nlohmann::json& notification = parsed["notification"];
        if (!notification.is_object()) return std::nullopt;
        if (notification.contains("body")) {
            if (!notification["body"].is_string()) return std::nullopt;
            message.notificationBody = notification["body"].get<std::string>();
        } else {
            message.notificationBody = "";
        }
    }
    return message;
}

}  // namespace engine
