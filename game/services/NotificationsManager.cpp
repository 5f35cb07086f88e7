/*
 * Turns focus changes and quitting into at most one pending reminder. Each such event first clears
 * what was scheduled, then, if the player is leaving with lives missing, schedules anew through
 * the Android component. Start prepares permission and channel before that.
 */
#include "game/services/NotificationsManager.h"

#include "engine/core/FirstInstance.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/LivesTimer.h"

engine::Ref<NotificationsManager> NotificationsManager::singleton;

void NotificationsManager::Awake() {
    if (!engine::ClaimPersistentInstance(singleton, *this)) return;
    if (!androidNotifications) {
        androidNotifications = GetComponent<AndroidNotifications>();
    }
    // The member has the same name as its class and hides it here, hence the leading colons.
    if (!iOSNotifications) {
        iOSNotifications = GetComponent<::iOSNotifications>();
    }
}

void NotificationsManager::Start() {
    AndroidNotifications* android = androidNotifications.Get();
    if (!android) {
        engine::Log::Warning("NotificationsManager: no AndroidNotifications component");
        return;
    }
    android->RequestAuthorization();
    android->RegisterNotificationChannel();
}

void NotificationsManager::OnApplicationFocus(bool hasFocus) {
    SendFullLivesNotification(hasFocus);
}

void NotificationsManager::OnApplicationQuit() {
    SendFullLivesNotification(false);
}

void NotificationsManager::SendFullLivesNotification(bool focus) {
    // Runs ahead of the switch below, so lives are checked even with the reminder turned off.
    LivesTimer::CheckLives();
    if (!CustomPlayerPrefs::IsAllLivesNotificationsOn()) {
        return;
    }
    // Losing focus and then quitting comes through here twice; cancelling first leaves one
    // reminder, not two.
    CancelNotifications();
    if (focus) {
        return;
    }
    const int lives = CustomPlayerPrefs::GetCachedLives();
    if (lives >= LivesTimer::FULL_LIVES) {
        return;
    }
    AndroidNotifications* android = androidNotifications.Get();
    if (!android) {
        engine::Log::Warning("NotificationsManager: no AndroidNotifications component");
        return;
    }
    // Were a life to take 90 s, two missing ones would give 180 / 60 = 3 minutes.
    const int minutes = (LivesTimer::FULL_LIVES - lives) * LivesTimer::LIFE_TIME_SECONDS / 60;
    android->SendNotification(FULL_LIVES_TITLE, FULL_LIVES_TEXT, minutes);
}

void NotificationsManager::CancelNotifications() {
    engine::LocalNotifications::Current().CancelAll();
}
