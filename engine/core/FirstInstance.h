#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// The rule of the game's managers: the first live instance wins. Registers
// `self` in `singleton` and returns true, unless another live instance holds
// it; then `self` is switched off (it gets no Start or Update), destroys its
// own component at the end of the frame (its object stays) and false comes
// back. A registered instance whose scene was unloaded reads as absent, so
// the next scene's instance takes its place. Call it from Awake.
template <class T>
bool ClaimFirstInstance(Ref<T>& singleton, T& self) {
    if (const T* live = singleton.Get(); live && live != &self) {
        self.SetEnabled(false);
        Destroy(&self);
        return false;
    }
    singleton = Ref<T>(&self);
    return true;
}

// The same for a service that lives as long as the process: the winner's
// object is kept across scene loads (it must be a root object).
template <class T>
bool ClaimPersistentInstance(Ref<T>& singleton, T& self) {
    if (!ClaimFirstInstance(singleton, self)) return false;
    DontDestroyOnLoad(&self.GetGameObject());
    return true;
}

}  // namespace engine
