#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Service.h"

namespace engine {

// A category of notifications the user can silence as a whole.
struct NotificationChannel {
    enum class Importance { None, Low, Default, High };

    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    std::string group;  // empty: none
    bool showBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDoNotDisturb = false;
    int lockScreenVisibility = 0;
};

// A notice the device shows at its fire time, also while the game is closed.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Clock::TimePoint fireTime{};
};

// The device's scheduled local notifications. Game code asks through Current().
class LocalNotifications : public Service<LocalNotifications> {
  public:
    virtual ~LocalNotifications() = default;

    virtual bool HasPermission(const std::string& permission) const = 0;
    // Asks the user; the answer shows in later HasPermission calls.
    virtual void RequestPermission(const std::string& permission) = 0;
    // Registering a channel id again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the id of the scheduled notification, or -1 when it was not
    // scheduled (unknown channel).
    virtual int Schedule(const LocalNotification& notification) = 0;
    // Cancels every notification of this app that has not fired yet.
    virtual void CancelAll() = 0;

    // A RecordingLocalNotifications, until one is installed.
    static std::shared_ptr<LocalNotifications> MakeDefault();
};

// Headless: shows nothing and records what a phone would hold. Permission
// requests are answered at once with the scripted answer (granted unless
// told otherwise); a refused permission is not asked again.
class RecordingLocalNotifications : public LocalNotifications {
  public:
    struct Entry {
        int id = 0;
        LocalNotification notification;
    };

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Script for the user's answer to later requests.
    void SetGrantRequests(bool grant) { grantRequests = grant; }
    void Grant(const std::string& permission) { granted.insert(permission); }

    // Scheduled and not cancelled (fired ones stay: the fake has no delivery).
    const std::vector<Entry>& GetPending() const { return pending; }
    // Every notification ever scheduled, cancelled ones included.
    const std::vector<Entry>& GetHistory() const { return history; }
    const std::vector<NotificationChannel>& GetChannels() const { return channels; }
    // Permission names in the order the user was asked.
    const std::vector<std::string>& GetRequests() const { return requests; }
    int GetCancelAllCount() const { return cancelAllCount; }

  private:
    bool grantRequests = true;
    std::set<std::string> granted;
    std::set<std::string> refused;
    std::vector<std::string> requests;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> pending;
    std::vector<Entry> history;
    int nextId = 1;
    int cancelAllCount = 0;
};

}  // namespace engine
