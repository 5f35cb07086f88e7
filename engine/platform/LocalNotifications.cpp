/*
 * Implements local notifications purely in memory, recording what was asked so that it can be
 * inspected. Nothing here shows a notice or touches a file. A channel must be registered before
 * Schedule accepts a notice for it, and permission answers are remembered either way, granted or
 * refused.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<LocalNotifications> LocalNotifications::MakeDefault() {
    return std::make_shared<RecordingLocalNotifications>();
}

bool RecordingLocalNotifications::HasPermission(const std::string& permission) const {
    return granted.contains(permission);
}

void RecordingLocalNotifications::RequestPermission(const std::string& permission) {
    // A phone shows its dialog again neither for a granted nor for a refused permission.
    if (granted.contains(permission) || refused.contains(permission)) {
        return;
    }
    requests.push_back(permission);
    // The answer is settled on the first request; changing grantRequests later does not alter it
    // for this permission.
    if (grantRequests) {
        granted.insert(permission);
    } else {
        refused.insert(permission);
    }
}

void RecordingLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto same = [&channel](const NotificationChannel& c) { return c.id == channel.id; };
    if (auto it = std::find_if(channels.begin(), channels.end(), same); it != channels.end()) {
        *it = channel;
        return;
    }
    channels.push_back(channel);
}

int RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
    const auto known = [&notification](const NotificationChannel& c) {
        return c.id == notification.channelId;
    };
    if (std::none_of(channels.begin(), channels.end(), known)) {
        Log::Warning("notification \"" + notification.title + "\" on unregistered channel \"" +
                     notification.channelId + "\" not scheduled");
        return -1;
    }
    // Ids rise from one accepted notice to the next; the history copy outlives CancelAll, which
    // clears only pending.
    const Entry entry{nextId++, notification};
    pending.push_back(entry);
    history.push_back(entry);
    return entry.id;
}

void RecordingLocalNotifications::CancelAll() {
    ++cancelAllCount;
    pending.clear();
}

}  // namespace engine
