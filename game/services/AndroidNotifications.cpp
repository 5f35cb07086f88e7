/*
 * Asks for the posting permission, registers the single channel and schedules notifications on it,
 * all through the platform's LocalNotifications service. Registration and scheduling meet only in
 * DEFAULT_CHANNE_ID, so the channel has to be registered before the first notification is sent.
 * Nothing is remembered here between calls.
 */
#include "game/services/AndroidNotifications.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/platform/LocalNotifications.h"

void AndroidNotifications::RequestAuthorization() {
    engine::LocalNotifications& notifications = engine::LocalNotifications::Current();
    if (!notifications.HasPermission(POST_NOTIFICATIONS_PERMISSION)) {
        notifications.RequestPermission(POST_NOTIFICATIONS_PERMISSION);
    }
}

void AndroidNotifications::RegisterNotificationChannel() {
    engine::NotificationChannel channel;
    channel.id = DEFAULT_CHANNE_ID;
    channel.name = CHANNEL_NAME;
    channel.description = CHANNEL_DESCRIPTION;
    channel.importance = engine::NotificationChannel::Importance::Default;
    channel.showBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.canBypassDoNotDisturb = false;
    channel.lockScreenVisibility = 0;
    engine::LocalNotifications::Current().RegisterChannel(channel);
}

void AndroidNotifications::SendNotification(const std::string& title, const std::string& text,
                                            int fireTimeMinutes) {
    engine::LocalNotification notification;
    notification.channelId = DEFAULT_CHANNE_ID;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = SMALL_ICON;
    notification.largeIcon = LARGE_ICON;
    // The delay counts from the moment of the call: 90 fires an hour and a half later, 0 means the
    // present moment.
    notification.fireTime = engine::Clock::Now() + std::chrono::minutes(fireTimeMinutes);
    engine::LocalNotifications::Current().Schedule(notification);
}
