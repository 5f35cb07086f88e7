#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AndroidNotifications.h"
#include "game/services/iOSNotifications.h"

// Decides the "Full Lives" notification: scheduled when the game loses focus
// or is quit with lives missing, cancelled when it comes back. Persistent; a
// later duplicate removes its own component.
class NotificationsManager : public engine::Component {
    ENGINE_COMPONENT(NotificationsManager)
  public:
    static constexpr const char* FULL_LIVES_TITLE = "Full Lives";
    static constexpr const char* FULL_LIVES_TEXT = "Purr-fect! Full lives! Tap for new adventures!";

    static engine::Ref<NotificationsManager> singleton;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    // Quitting, by a menu's quit button or by closing the desktop window, is
    // leaving the game as losing focus is.
    void OnApplicationQuit() override;

    void SendFullLivesNotification(bool focus);
    void CancelNotifications();

    // Set in the scene; taken from the manager's object when left empty.
    engine::Ref<AndroidNotifications> androidNotifications;
    engine::Ref<::iOSNotifications> iOSNotifications;
};
