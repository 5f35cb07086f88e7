#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

// Desktop local notifications: the scheduled notices, the registered channels
// and the granted permissions live in a JSON file (by default
// DataPaths::DataFolder()/notifications.json), so a notice scheduled in one run
// is still due in the next. Nothing pops up by itself: the host polls TakeDue
// and shows what it returns. Every change is written at once, through a
// temporary file and a rename, so a crash never leaves half a file; a
// missing, unreadable or corrupt file is logged and read as empty.
class FileLocalNotifications : public LocalNotifications {
  public:
    static constexpr const char* FILE_NAME = "notifications.json";

    struct Entry {
        int id = 0;
        LocalNotification notification;
    };

    // Keeps its state in DataPaths::DataFolder()/FILE_NAME.
    FileLocalNotifications();
    explicit FileLocalNotifications(std::filesystem::path file);

    // A desktop has no permission dialog: a request is granted at once.
    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Removes and returns the notices whose fire time has come by
    // Clock::Now(), earliest first; notices of a channel registered with
    // Importance::None are dropped unseen.
    std::vector<Entry> TakeDue();

    // Scheduled, not yet taken and not cancelled, in scheduling order.
    const std::vector<Entry>& GetPending() const { return pending; }
    const std::vector<NotificationChannel>& GetChannels() const { return channels; }
    const std::filesystem::path& GetFile() const { return file; }

  private:
    void Load();
    void Save() const;
    const NotificationChannel* FindChannel(const std::string& id) const;

    std::filesystem::path file;
    std::set<std::string> granted;
    std::vector<NotificationChannel> channels;
    std::vector<Entry> pending;
    int nextId = 1;
};

}  // namespace engine
