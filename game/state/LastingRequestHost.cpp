/*
 * Finds the shared host through the singleton reference, or builds one on a new object at first
 * use.
 */
#include "game/state/LastingRequestHost.h"

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"

engine::Ref<LastingRequestHost> LastingRequestHost::singleton;

LastingRequestHost& LastingRequestHost::Get() {
    if (LastingRequestHost* live = singleton.Get()) return *live;
    engine::GameObject* object = engine::CreateGameObject("LastingRequestHost");
    auto* host = object->AddComponent<LastingRequestHost>();
    // Awake may already have claimed the singleton while the component was being added; only
    // otherwise are the reference and the keep-alive set here.
    if (!singleton.Get()) {
        singleton = engine::Ref<LastingRequestHost>(host);
        engine::DontDestroyOnLoad(object);
    }
    return *singleton.Get();
}

void LastingRequestHost::Awake() {
    engine::ClaimPersistentInstance(singleton, *this);
}
