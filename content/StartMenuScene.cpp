#include "content/StartMenuScene.h"

#include <memory>

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/StartMenuScene.h"
#include "game/services/AndroidNotifications.h"
#include "game/services/NotificationsManager.h"
#include "game/services/iOSNotifications.h"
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

void BuildServices(engine::Scene& scene) {
    engine::GameObject* notifications = scene.CreateGameObject("NotificationsManager");
    auto* android = notifications->AddComponent<AndroidNotifications>();
    auto* ios = notifications->AddComponent<iOSNotifications>();
    auto* manager = notifications->AddComponent<NotificationsManager>();
    manager->androidNotifications = android;
    manager->iOSNotifications = ios;

    scene.CreateGameObject("PrefabsHolder")->AddComponent<PrefabsHolder>();
}

void BuildMenu(engine::Scene& scene) {
    engine::GameObject* root = engine::CreateUIObject(scene, "Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* menu = root->AddComponent<StartMenuScene>();

    engine::Transform* parent = &root->GetTransform();
    ui::CreateImage(scene, "Background", parent, "startMenuBackground",
                    {glm::vec2(0.5f), glm::vec2(0.0f), {1920.0f, 1080.0f}});
    ui::CreateText(scene, "Title", parent, "PurloCat",
                   {{0.5f, 1.0f}, {0.0f, -120.0f}, {1200.0f, 200.0f}}, 140.0f);
    engine::Button* journey =
        ui::CreateButton(scene, "JourneyButton", parent, "Journey",
                         {glm::vec2(0.5f), {0.0f, -100.0f}, {460.0f, 140.0f}});
    journey->onClick.AddBoundListener(menu, &StartMenuScene::OnJourneyButton);
}
}  // namespace

void BuildStartMenuScene(engine::Scene& scene) {
    // No farm outside a level: agents must not path over the last level's.
    engine::NavMesh::SetCurrent(nullptr);
    BuildAudioManager(scene);
    BuildServices(scene);
    BuildMenu(scene);
}

}  // namespace content
