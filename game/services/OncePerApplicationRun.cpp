/*
 * Runs a start-up chain once per process and then reacts to push messages. The chain waits for the
 * services core, sets up adverts and sharing, and signs in; the sign-in's answer leads on to push
 * messaging and the player's record. Static flags guard the chain and the subscriptions, while
 * calls into higher layers go through the installed hooks, each tested before use.
 */
#include "game/services/OncePerApplicationRun.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/ServicesCore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareDialog.h"
#include "game/services/Notification.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/LastingRequestHost.h"

engine::Ref<OncePerApplicationRun> OncePerApplicationRun::singleton;

namespace {
// Built on first use, so hooks can be installed before a component exists. Until then each hook is
// empty and its caller does nothing.
OncePerApplicationRun::Hooks& InstalledHooks() {
    static OncePerApplicationRun::Hooks hooks;
    return hooks;
}
}  // namespace

// Replaces the whole set: a hook left empty in the new one is switched off, even if the old set
// had it.
void OncePerApplicationRun::SetHooks(Hooks hooks) {
    InstalledHooks() = std::move(hooks);
}

// The installed hooks and the singleton stay as they are.
void OncePerApplicationRun::ResetForTests() {
    firstTime = true;
    tokenSubscribed = false;
    messageSubscribed = false;
    shownBanner = {};
}

// The singleton serves ShowNotification, which takes the banner template from it; the chain's
// single run rests on firstTime instead.
void OncePerApplicationRun::Awake() {
    engine::ClaimFirstInstance(singleton, *this);
}

void OncePerApplicationRun::Start() {
    // Without consent nothing starts, and the next start of a component tries again.
    if (!firstTime || !CustomPlayerPrefs::IsPrivacyPolicyAccepted()) return;
    // Cleared before the chain starts, so another component starting while the core is still
    // initialising does not begin a second one.
    firstTime = false;
    // The chain outlives this scene: a scene change mid-way must not leave
    // the services half started for the rest of the run.
    LastingRequestHost::Get().StartCoroutine(RunChain());
}

engine::Routine OncePerApplicationRun::RunChain() {
    // Shared by the answer and the wait, so it lives as long as either needs it, whichever comes
    // first.
    auto coreDone = std::make_shared<bool>(false);
    engine::ServicesCore::Current().Initialize(ENVIRONMENT,
                                               [coreDone](const std::optional<std::string>&) {
                                                   // A core that fails is no reason to stop.
                                                   *coreDone = true;
                                               });
    // A named awaitable: GCC destroys a temporary one holding a capture twice.
    const engine::WaitUntil core([coreDone] { return *coreDone; });
    co_await core;
    InitializeAdMob();
    InitializeFB();
    SignIn();
}

void OncePerApplicationRun::InitializeAdMob() {
    engine::Ads::Current().SetTestDeviceIds(
        engine::Settings::Current().GetStringList(engine::Settings::TEST_DEVICE_IDS));
}

// FacebookShare may have initialised the dialog already on waking; then the app is only activated.
void OncePerApplicationRun::InitializeFB() {
    engine::ShareDialog& social = engine::ShareDialog::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Initialize();
    }
}

void OncePerApplicationRun::ConfigureGameCenter() {
    SignIn();
}

// Can run again through ConfigureGameCenter; each answer then repeats the messaging set-up and the
// upsert.
void OncePerApplicationRun::SignIn() {
    engine::GameServices& services = engine::GameServices::Current();
    services.Activate();
    // A refused sign-in leaves the stored id and name untouched, and the steps after it still run.
    services.Authenticate([](bool success) {
        if (success) {
            const engine::GameServices::LocalUser user =
                engine::GameServices::Current().GetLocalUser();
            // Stored before UpsertPlayer, so a hook that reads the preferences finds this
            // sign-in's values.
            CustomPlayerPrefs::SetPlayerId(user.id);
            CustomPlayerPrefs::SetSocialPlayerName(user.userName);
        }
        ConfigureFirebase();
        UpsertPlayer();
    });
}

void OncePerApplicationRun::UpsertPlayer() {
    if (const auto& upsert = InstalledHooks().upsertPlayer) upsert(LastingRequestHost::Get());
}

void OncePerApplicationRun::ConfigureFirebase() {
    engine::PushMessaging::Current().CheckAndFixDependencies(
        [](engine::PushMessaging::DependencyStatus status) {
            engine::PushMessaging& push = engine::PushMessaging::Current();
            if (status == engine::PushMessaging::DependencyStatus::Available) {
                push.CreateDefaultApp();
            } else {
                engine::Log::Error(std::string("Could not resolve all push dependencies: ") +
                                   engine::PushMessaging::StatusName(status));
            }
            // Each sign-in comes through here, but a handler may be added only once: a second
            // subscription would handle each message twice.
            if (!tokenSubscribed) {
                tokenSubscribed = true;
                push.AddTokenReceived(&OncePerApplicationRun::OnTokenReceived);
            }
            if (!messageSubscribed) {
                messageSubscribed = true;
                push.AddMessageReceived(&OncePerApplicationRun::OnMessageReceived);
            }
        });
}

// A token equal to the stored one sends nothing. A new one is stored first, so the upsert can read
// it.
void OncePerApplicationRun::OnTokenReceived(const std::string& token) {
    if (token == CustomPlayerPrefs::GetFirebaseToken()) return;
    CustomPlayerPrefs::SetFirebaseToken(token);
    UpsertPlayer();
}

// Only the presence of a key counts, not its value, and the first match wins: a message with both
// refreshKingdom and levelUp refreshes the map without a banner.
void OncePerApplicationRun::OnMessageReceived(const engine::PushMessaging::Message& message) {
    const auto has = [&message](const std::string& key) { return message.data.count(key) > 0; };
    if (has(REFRESH_KINGDOM)) {
        RefreshKingdom();
    } else if (has(REGION_UNDER_ATTACK)) {
        HandleAttackMessage(message);
    } else if (has(KINGDOM_READY) || has(LEVEL_DOWN) || has(LEVEL_UP)) {
        ShowNotification(message);
        RefreshKingdom();
    } else {
        ShowNotification(message);
    }
}

void OncePerApplicationRun::RefreshKingdom() {
    if (CustomSceneManager::GetActiveScene() != CustomSceneManager::KINGDOM_MENU) return;
    if (const auto& refresh = InstalledHooks().refreshKingdom) refresh();
}

// The banner appears in whichever scene is open; the badge is checked only where it is shown.
void OncePerApplicationRun::HandleAttackMessage(const engine::PushMessaging::Message& message) {
    ShowNotification(message);
    if (CustomSceneManager::GetActiveScene() != CustomSceneManager::START_MENU) return;
    if (const auto& check = InstalledHooks().checkAttackBadge) check();
}

void OncePerApplicationRun::ShowNotification(const engine::PushMessaging::Message& message) {
    // A message with data alone has no body and gives no banner.
    if (!message.notificationBody) return;
    // While a banner is up its text and timer are renewed, so messages in quick succession don't
    // stack clones.
    if (Notification* showing = shownBanner.Get()) {
        showing->Replace(*message.notificationBody);
        return;
    }
    OncePerApplicationRun* here = singleton.Get();
    // With no live component or no template set, the message is dropped silently.
    const engine::GameObject* banner = here ? here->notification.Get() : nullptr;
    if (!banner) return;
    engine::GameObject* clone =
        engine::Instantiate(*banner, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    clone->SetActive(true);
    Notification* shown = clone->GetComponent<Notification>();
    if (!shown) return;
    if (engine::Text* label = shown->messageTMP.Get()) label->SetText(*message.notificationBody);
    shownBanner = engine::Ref<Notification>(shown);
    shown->Show();
}
