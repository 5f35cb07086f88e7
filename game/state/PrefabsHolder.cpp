#include "game/state/PrefabsHolder.h"

#include "engine/core/Engine.h"

engine::Ref<PrefabsHolder> PrefabsHolder::singleton;

void PrefabsHolder::Awake() {
    if (PrefabsHolder* live = singleton.Get(); live && live != this) {
        engine::Destroy(this);
        return;
    }
    singleton = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}
