#include "engine/core/LiveObjects.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::detail {

namespace {

int IndexOf(Hook hook) {
    int index = 0;
    for (unsigned bit = hook; bit > 1u; bit >>= 1) ++index;
    return index;
}

void Visit(GameObject& object, std::vector<GameObject*>& objects,
           std::vector<std::shared_ptr<Component>>& components) {
    if (!object.IsActiveSelf() || object.IsDestroyed()) return;
    objects.push_back(&object);
    const auto& all = object.GetAllComponents();
    for (std::size_t i = 1; i < all.size(); ++i)  // [0] is the Transform
        if (all[i]->IsEnabled() && !all[i]->IsDestroyed()) components.push_back(all[i]);
    for (Transform* child : object.GetTransform().GetChildren())
        Visit(child->GetGameObject(), objects, components);
}

}  // namespace

const LiveObjects& LiveObjects::Get() {
    static LiveObjects live;
    if (live.builtVersion != version) {
        live.Rebuild();
    } else {
#ifndef NDEBUG
        // A change the core forgot to report would leave stale lists.
        LiveObjects fresh;
        fresh.Rebuild();
        if (fresh.objects != live.objects || fresh.components != live.components) {
            Log::Error("LiveObjects: a change of structure went unreported");
            std::abort();
        }
#endif
    }
    return live;
}

const std::vector<std::shared_ptr<Component>>& LiveObjects::WithHook(Hook hook) const {
    return withHook[IndexOf(hook)];
}

void LiveObjects::Rebuild() {
    objects.clear();
    components.clear();
    for (auto& list : withHook) list.clear();
    for (GameObject* root : AllRootObjects()) Visit(*root, objects, components);
    for (const auto& component : components) {
        unsigned mask = component->HookMask();
        // Update and LateUpdate wait for the start, which is all the start
        // pass means to a class with no Start of its own.
        if (mask & (HOOK_UPDATE | HOOK_LATE_UPDATE)) mask |= HOOK_START;
        for (int i = 0; i < HOOK_COUNT; ++i)
            if (mask & (1u << i)) withHook[i].push_back(component);
    }
    builtVersion = version;
}

}  // namespace engine::detail
