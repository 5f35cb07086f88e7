#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/PushMessaging.h"

class Notification;

// Starts the online services once per process, after the privacy consent:
// the services core, the advertising set-up, the social network and the
// game-services sign-in, whose answer stores the player's id and name, sets
// up push messaging and sends the player's record. The push handlers keep
// the server's copy of the token current and turn messages into a refresh
// of the kingdom map or the attack badge and a banner.
//
// What lies in the layers above (the player upsert, the kingdom map, the
// start menu's badge) is handed in as hooks by whoever registers the scenes.
// Everything that must outlive a scene (the chain, the sign-in's answer,
// the token's upsert) runs on the LastingRequestHost.
class OncePerApplicationRun : public engine::Component {
    ENGINE_COMPONENT(OncePerApplicationRun)
  public:
    static inline const std::string ENVIRONMENT = "production";
    static inline const std::string REFRESH_KINGDOM = "refreshKingdom";
    static inline const std::string REGION_UNDER_ATTACK = "regionUnderAttack";
    static inline const std::string KINGDOM_READY = "kingdomReady";
    static inline const std::string LEVEL_DOWN = "levelDown";
    static inline const std::string LEVEL_UP = "levelUp";

    struct Hooks {
        // Sends the player's record, without an overlay, on the given host.
        std::function<void(engine::Component& host)> upsertPlayer;
        // Fetches the kingdom again, without an overlay, when the map is open.
        std::function<void()> refreshKingdom;
        // Asks the server about the start menu's attack badge.
        std::function<void()> checkAttackBadge;
    };
    static void SetHooks(Hooks hooks);

    // The first live instance of the current scene.
    static engine::Ref<OncePerApplicationRun> singleton;
    // True until the chain has run in this process.
    static inline bool firstTime = true;

    // Starts the game-services sign-in (also by the start menu and the kingdom map).
    void ConfigureGameCenter();
    static void ConfigureFirebase();
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const engine::PushMessaging::Message& message);
    static void RefreshKingdom();
    static void HandleAttackMessage(const engine::PushMessaging::Message& message);
    static void ShowNotification(const engine::PushMessaging::Message& message);

    void Awake() override;
    void Start() override;

    // The banner's template, set in the scene.
    engine::Ref<engine::GameObject> notification;

    // A new process's state (tests).
    static void ResetForTests();

  private:
    static engine::Routine RunChain();
    static void InitializeAdMob();
    static void InitializeFB();
    static void SignIn();
    static void UpsertPlayer();

    static inline bool tokenSubscribed = false;
    static inline bool messageSubscribed = false;
    // The banner on screen; a newer message replaces its text.
    static inline engine::Ref<Notification> shownBanner;
};
