#include <algorithm>
#include <functional>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::detail {

EngineState& State() {
    static EngineState state;
    return state;
}

void CoreAccess::Wake(Component& component) {
    if (component.IsDestroyed()) return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.IsDestroyed() || !component.owner->IsActiveInHierarchy()) return;
    if (component.enabled && !component.enabledNotified) {
        component.enabledNotified = true;
        component.OnEnable();
    }
}

namespace {
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren())
        CollectSubtree(child->GetGameObject(), out);
}

void RemoveFromScene(Scene* scene, const std::vector<GameObject*>& objects) {
    if (!scene) return;
    auto& list = CoreAccess::Objects(*scene);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<GameObject>& p) {
                                  return std::find(objects.begin(), objects.end(), p.get()) !=
                                         objects.end();
                              }),
               list.end());
}

void DropRoutinesAndInvokes(Component& component) {
    State().routines.StopAll(component);
    for (auto& invoke : State().invokes)
        if (invoke.host.Get() == &component) invoke.cancelled = true;
}
}  // namespace

void CoreAccess::DestroyImmediate(GameObject& root) {
    if (root.IsDestroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Keep everything alive until the callbacks below are done with it.
    std::vector<std::shared_ptr<Object>> keepAlive;
    for (GameObject* object : subtree) keepAlive.push_back(object->shared_from_this());

    for (GameObject* object : subtree) {
        const auto components = object->components;
        for (const auto& component : components) {
            if (component->IsDestroyed() || !component->enabledNotified) continue;
            component->enabledNotified = false;
            component->OnDisable();
        }
    }
    for (GameObject* object : subtree) {
        const auto components = object->components;
        for (const auto& component : components) {
            if (component->IsDestroyed()) continue;
            DropRoutinesAndInvokes(*component);
            if (component->awoken && component.get() != object->transform) component->OnDestroy();
        }
    }
    for (GameObject* object : subtree) {
        for (const auto& component : object->components) {
            DropRoutinesAndInvokes(*component);
            component->destroyed = true;
        }
        object->destroyed = true;
    }
    Transform& t = root.GetTransform();
    if (Transform* parent = t.parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent = nullptr;
    }
    // Objects of the subtree can sit in different scenes only transiently;
    // each is removed from the scene it points at.
    for (GameObject* object : subtree) RemoveFromScene(object->scene, {object});
}

void CoreAccess::DestroyImmediate(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject* owner = component.owner;
    if (&component == &owner->GetTransform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    auto keepAlive = component.shared_from_this();
    if (component.enabledNotified) {
        component.enabledNotified = false;
        component.OnDisable();
    }
    DropRoutinesAndInvokes(component);
    if (component.awoken) component.OnDestroy();
    DropRoutinesAndInvokes(component);
    component.destroyed = true;
    auto& list = owner->components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& p) { return p.get() == &component; }),
               list.end());
}

void CoreAccess::MoveToScene(GameObject& root, Scene* target) {
    Scene* source = root.scene;
    if (source == target) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        auto owned = std::static_pointer_cast<GameObject>(object->shared_from_this());
        RemoveFromScene(object->scene, {object});
        object->scene = target;
        if (target) target->objects.push_back(std::move(owned));
    }
}

void CoreAccess::WakeScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (!root->IsDestroyed() && root->IsActiveInHierarchy()) root->PropagateActivation(true);
}

void CoreAccess::Activate(GameObject& object) {
    object.PropagateActivation(true);
}

void CoreAccess::TeardownScene(Scene& scene) {
    // Callbacks may create objects in the dying scene; go round until empty.
    for (int pass = 0; pass < 16 && !scene.objects.empty(); ++pass) {
        for (GameObject* root : scene.GetRootGameObjects()) DestroyImmediate(*root);
        // Anything left without being a root (parent in another scene) goes too.
        auto left = scene.objects;
        for (auto& object : left) {
            if (object->IsDestroyed()) continue;
            DestroyImmediate(*object);
        }
        scene.objects.erase(std::remove_if(scene.objects.begin(), scene.objects.end(),
                                           [](const auto& p) { return p->IsDestroyed(); }),
                            scene.objects.end());
    }
    scene.objects.clear();
    scene.loaded = false;
}

void CoreAccess::SetBuilding(Scene& scene, bool building) {
    scene.building = building;
}

std::vector<std::shared_ptr<GameObject>>& CoreAccess::Objects(Scene& scene) {
    return scene.objects;
}

bool CoreAccess::NeedsStart(const Component& component) {
    return !component.started && component.awoken && !component.IsDestroyed();
}

void CoreAccess::MarkStarted(Component& component) {
    component.started = true;
}

void CoreAccess::SetOwner(Component& component, GameObject* owner) {
    component.owner = owner;
}

void CoreAccess::AttachWithoutWaking(GameObject& object, std::shared_ptr<Component> component) {
    component->owner = &object;
    if (auto replacement = std::dynamic_pointer_cast<Transform>(component)) {
        object.ReplaceTransform(std::move(replacement), true);
        return;
    }
    object.components.push_back(std::move(component));
}

void CoreAccess::InitCopy(GameObject& copy, const GameObject& original) {
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
}

}  // namespace engine::detail
