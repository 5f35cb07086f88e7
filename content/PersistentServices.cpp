#include "content/PersistentServices.h"

#include <memory>

#include "content/StartMenuParts/LoadingOverlayBuilder.h"
#include "content/StartUpServicesBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/AdMob.h"
#include "game/services/AndroidNotifications.h"
#include "game/services/NotificationsManager.h"
#include "game/services/iOSNotifications.h"
#include "game/state/LastingRequestHost.h"
#include "game/state/PrefabsHolder.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClipNames.h"

namespace content {

namespace {
std::shared_ptr<const engine::AudioClip> Clip(const char* name) {
    return engine::SoundLibrary::Get(name);
}

void BuildAudioManager(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("AudioManager");
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetPlayOnAwake(false);

    engine::GameObject* oneShot = scene.CreateGameObject("OneShot", &object->GetTransform());
    oneShot->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    oneShot->SetActive(false);

    auto* manager = object->AddComponent<AudioManager>();
    manager->audioSource = music;
    manager->audioSourceTemplate = oneShot;
    manager->gameMusic = Clip(ClipNames::GAME_MUSIC);
    manager->farmSounds = Clip(ClipNames::FARM_SOUNDS);
    manager->gameOverSound = Clip(ClipNames::GAME_OVER);
    manager->lifeLostSound = Clip(ClipNames::LIFE_LOST);
    manager->bark = Clip(ClipNames::BARK);
    manager->startTwinkle = Clip(ClipNames::STAR_TWINKLE);
    manager->bubble = Clip(ClipNames::BUBBLE);
    manager->message = Clip(ClipNames::MESSAGE);
    manager->drink = Clip(ClipNames::DRINK);
    manager->win = Clip(ClipNames::WIN);
    manager->electric = Clip(ClipNames::ELECTRIC);
}

NotificationsManager* BuildNotificationsManager(engine::Scene& scene) {
    engine::GameObject* notifications = scene.CreateGameObject("NotificationsManager");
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
    holder->AddComponent<PrefabsHolder>()->loading = BuildLoadingOverlayTemplate(scene, *holder);
    scene.CreateGameObject("AdMob")->AddComponent<AdMob>();
    scene.CreateGameObject("LastingRequestHost")->AddComponent<LastingRequestHost>();
    BuildStartUpServices(scene);
    return notifications;
}

}  // namespace content
