#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

// The push-messaging service: a dependency check, the default app, and two
// events, a new token and a message. Everything reaches the handlers on the
// main thread, never inside a call.
class PushMessaging : public Service<PushMessaging> {
  public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
    struct Message {
        // Keys and values as sent; only the keys' presence is meaningful to the game.
        std::map<std::string, std::string> data;
        // The text of the notification part; none for a data-only message.
        std::optional<std::string> notificationBody;
    };
    using StatusCallback = std::function<void(DependencyStatus)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const Message& message)>;

    virtual ~PushMessaging() = default;

    virtual void CheckAndFixDependencies(StatusCallback callback) = 0;
    virtual void CreateDefaultApp() = 0;
    // Each call adds one more handler, as an event subscription does.
    virtual void AddTokenReceived(TokenHandler handler) = 0;
    virtual void AddMessageReceived(MessageHandler handler) = 0;
    virtual std::size_t GetTokenHandlerCount() const = 0;
    virtual std::size_t GetMessageHandlerCount() const = 0;

    static const char* StatusName(DependencyStatus status);
    // A FolderPushMessaging over the data folder's "push".
    static std::shared_ptr<PushMessaging> MakeDefault();
};

// Desktop and headless: messages are JSON files dropped into a folder,
//   {"data": {"key": "value", ...}, "notification": {"body": "text"}}
// ("notification" optional), read once per second of real time in the
// frame's input phase, in name order, each taken once and removed. A file
// that is not such a message (or larger than MAX_MESSAGE_BYTES) is logged and
// set aside as NAME.bad. The folder's TOKEN_FILE gives the token; one is made
// when it is missing, and a changed token is announced again.
class FolderPushMessaging : public PushMessaging {
  public:
    static constexpr const char* TOKEN_FILE = "token";
    static constexpr std::uintmax_t MAX_MESSAGE_BYTES = 64 * 1024;
    static constexpr double POLL_SECONDS = 1.0;

    explicit FolderPushMessaging(std::filesystem::path folder);

    void CheckAndFixDependencies(StatusCallback callback) override;
    void CreateDefaultApp() override { appCreated = true; }
    void AddTokenReceived(TokenHandler handler) override;
    void AddMessageReceived(MessageHandler handler) override;
    std::size_t GetTokenHandlerCount() const override { return tokenHandlers.size(); }
    std::size_t GetMessageHandlerCount() const override { return messageHandlers.size(); }

    // One read of the folder, whatever the time (tests; the frame hook's step).
    void Poll();
    // The message as a file's text reads, or none.
    static std::optional<Message> Parse(const std::string& text);

    void SetStatus(DependencyStatus value) { status = value; }
    bool IsAppCreated() const { return appCreated; }
    const std::filesystem::path& GetFolder() const { return folder; }

  private:
    void EnsureHooked();
    void ReadToken();
    void ReadMessages();

    std::filesystem::path folder;
    DependencyStatus status = DependencyStatus::Available;
    bool appCreated = false;
    std::vector<TokenHandler> tokenHandlers;
    std::vector<MessageHandler> messageHandlers;
    std::string announcedToken;
    double nextPoll = 0.0;
    std::shared_ptr<int> hookToken;
};

}  // namespace engine
