/*
 * Creates the service objects a scene starts with: sound, notifications, the prefab holder,
 * adverts, the request host and the start-up services. The builders share nothing but the scene,
 * and each wires its fields right after adding the components. Only the notifications manager is
 * returned to the caller.
 */
#include "content/PersistentServices.h"

#include <memory>

#include "content/StartMenuParts/LoadingOverlayBuilder.h"
#include "content/StartUpServicesBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/AdMob.h"
#include "game/services/AndroidNotifications.h"
#include "game/services/NotificationsManager.h"
#include "game/services/iOSNotifications.h"
#include "game/state/LastingRequestHost.h"
#include "game/state/PrefabsHolder.h"
#include "game/ui/AudioManager.h"

namespace content {

namespace {
void BuildAudioManager(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("AudioManager");
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetPlayOnAwake(false);

    // The source for single sounds is an inactive child used as a template, apart from the looping
    // music source. Neither starts by itself, as both have play-on-awake off.
    engine::GameObject* oneShot = scene.CreateGameObject("OneShot", &object->GetTransform());
    oneShot->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    oneShot->SetActive(false);

    auto* manager = object->AddComponent<AudioManager>();
    manager->audioSource = music;
    manager->audioSourceTemplate = oneShot;
    // The clips are left to the sound library, which makes each one when it
    // is first played.
}

NotificationsManager* BuildNotificationsManager(engine::Scene& scene) {
    engine::GameObject* notifications = scene.CreateGameObject("NotificationsManager");
    // Both platforms' components are added without a platform test here. They share the manager's
    // object, and it reaches them through its two fields.
    auto* android = notifications->AddComponent<AndroidNotifications>();
    auto* ios = notifications->AddComponent<iOSNotifications>();
    auto* manager = notifications->AddComponent<NotificationsManager>();
    manager->androidNotifications = android;
    manager->iOSNotifications = ios;
    return manager;
}
}  // namespace

NotificationsManager* BuildPersistentServices(engine::Scene& scene) {
    BuildAudioManager(scene);
    NotificationsManager* notifications = BuildNotificationsManager(scene);
    engine::GameObject* holder = scene.CreateGameObject("PrefabsHolder");
    // The right side of the assignment runs first, so the overlay is built before the
    // PrefabsHolder component is added. That works because the builder needs just the holder
    // object as a parent.
    holder->AddComponent<PrefabsHolder>()->loading = BuildLoadingOverlayTemplate(scene, *holder);
    scene.CreateGameObject("AdMob")->AddComponent<AdMob>();
    scene.CreateGameObject("LastingRequestHost")->AddComponent<LastingRequestHost>();
    BuildStartUpServices(scene);
    return notifications;
}

}  // namespace content
