/*
 * Claims the shared persistent instance when the component awakes.
 */
#include "game/state/PrefabsHolder.h"

#include "engine/core/FirstInstance.h"

engine::Ref<PrefabsHolder> PrefabsHolder::singleton;

void PrefabsHolder::Awake() {
    engine::ClaimPersistentInstance(singleton, *this);
}
