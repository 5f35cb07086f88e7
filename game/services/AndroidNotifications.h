#pragma once

#include <string>

#include "engine/core/Component.h"

// The phone's local notifications: permission, the game's one channel and
// scheduling on it.
class AndroidNotifications : public engine::Component {
    ENGINE_COMPONENT(AndroidNotifications)
  public:
    static constexpr const char* POST_NOTIFICATIONS_PERMISSION =
        "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* CHANNEL_NAME = "Default Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Full Lives";
    static constexpr const char* SMALL_ICON = "icon_0";
    static constexpr const char* LARGE_ICON = "icon_1";

    const std::string DEFAULT_CHANNE_ID = "default_channel";

    // Asks the user only while the permission is not granted.
    void RequestAuthorization();
    void RegisterNotificationChannel();
    // Fires fireTimeMinutes whole minutes from now.
    void SendNotification(const std::string& title, const std::string& text, int fireTimeMinutes);
};
