/*
 * Carries out the lifecycle changes that need access to private fields: waking components,
 * destroying objects, moving them between scenes and tearing scenes down. Destruction runs the
 * callbacks first, then sets the destroyed flags, and finally unlinks the objects from their
 * parent and scene lists, with shared pointers holding them alive meanwhile. Changes to the set of
 * live objects are reported through LiveObjects::Changed. The routines and invokes dropped here
 * live in the single EngineState that State() creates on first use.
 */
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::detail {

EngineState& State() {
    static EngineState state;
    return state;
}

// Awake runs once, even on a disabled component, while OnEnable also needs the enabled flag and an
// active hierarchy.
void CoreAccess::Wake(Component& component) {
    if (component.IsDestroyed()) return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Checked again because Awake may have destroyed the component or deactivated its object.
    if (component.IsDestroyed() || !component.owner->IsActiveInHierarchy()) return;
    if (component.enabled && !component.enabledNotified) {
        component.enabledNotified = true;
        component.OnEnable();
    }
}

namespace {
// Parents are listed before their children, so the destroy callbacks run from the root downwards.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().GetChildren())
        CollectSubtree(child->GetGameObject(), out);
}

// The scene being torn down drops its destroyed objects in one pass at the
// end; removing each from its list as it goes would take time quadratic in
// the number of objects.
const Scene* sceneInTeardown = nullptr;

// Removes the objects from the lists of the scenes they point at, one pass per scene.
void RemoveFromScenes(const std::vector<GameObject*>& objects) {
    std::unordered_map<Scene*, std::unordered_set<const GameObject*>> byScene;
    for (GameObject* object : objects) {
        Scene* scene = object->GetScene();
        // Objects without a scene are in no list and are passed over.
        if (scene && scene != sceneInTeardown) byScene[scene].insert(object);
    }
    for (auto& [scene, leaving] : byScene) {
        auto& list = CoreAccess::Objects(*scene);
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&leaving](const std::shared_ptr<GameObject>& p) {
                                      return leaving.contains(p.get());
                                  }),
                   list.end());
    }
}

void DropRoutinesAndInvokes(Component& component) {
    State().routines.StopAll(component);
    State().invokes.DropHost(&component);
}
}  // namespace

// Works in separate passes over the subtree, so all the OnDisable calls come before the first
// OnDestroy, and the flags are set after both. A callback can therefore still reach its parents
// and children as objects that are not yet destroyed.
void CoreAccess::DestroyImmediate(GameObject& root) {
    if (root.IsDestroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Keep everything alive until the callbacks below are done with it.
    std::vector<std::shared_ptr<Object>> keepAlive;
    for (GameObject* object : subtree) keepAlive.push_back(object->shared_from_this());

    for (GameObject* object : subtree) {
        // The list is copied because a callback may add or remove components on this object.
        const auto components = object->components;
        for (const auto& component : components) {
            // Components whose OnEnable has not run, or has already been matched by OnDisable, get
            // no call.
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
            // A component that never woke gets no OnDestroy, and neither does the object's
            // Transform.
            if (component->awoken && component.get() != object->transform) component->OnDestroy();
        }
    }
    for (GameObject* object : subtree) {
        for (const auto& component : object->components) {
            // Dropped a second time because an OnDestroy may have started new routines or invokes.
            DropRoutinesAndInvokes(*component);
            component->destroyed = true;
        }
        object->destroyed = true;
    }
    LiveObjects::Changed();
    Transform& t = root.GetTransform();
    // The root alone is unlinked; links inside the subtree stay as they are, since both ends go
    // together.
    if (Transform* parent = t.parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent = nullptr;
        t.InvalidateWorld();
    }
    // Objects of the subtree can sit in different scenes only transiently;
    // each is removed from the scene it points at.
    RemoveFromScenes(subtree);
    LiveObjects::Changed();
}

void CoreAccess::DestroyImmediate(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject* owner = component.owner;
    if (&component == &owner->GetTransform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // Erasing the component from its owner's list may release the last other reference, and the
    // component is still used until then.
    auto keepAlive = component.shared_from_this();
    if (component.enabledNotified) {
        component.enabledNotified = false;
        component.OnDisable();
    }
    DropRoutinesAndInvokes(component);
    if (component.awoken) component.OnDestroy();
    // Clears whatever OnDisable's successor, OnDestroy, may have started on the component.
    DropRoutinesAndInvokes(component);
    component.destroyed = true;
    auto& list = owner->components;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& p) { return p.get() == &component; }),
               list.end());
    LiveObjects::Changed();
}

void CoreAccess::MoveToScene(GameObject& root, Scene* target) {
    Scene* source = root.scene;
    if (source == target) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Shared pointers are taken before the scene lists let go, as those lists may hold the last
    // ones. With a null target they are released when this function returns.
    std::vector<std::shared_ptr<GameObject>> owned;
    for (GameObject* object : subtree)
        owned.push_back(std::static_pointer_cast<GameObject>(object->shared_from_this()));
    RemoveFromScenes(subtree);
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->scene = target;
        if (target) target->objects.push_back(std::move(owned[i]));
    }
    LiveObjects::Changed();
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
    const Scene* outer = std::exchange(sceneInTeardown, &scene);
    // The limit of 16 passes ends the loop even if callbacks keep creating objects; whatever
    // remains is then dropped by the clear below without callbacks.
    for (int pass = 0; pass < 16 && !scene.objects.empty(); ++pass) {
        for (GameObject* root : scene.GetRootGameObjects()) DestroyImmediate(*root);
        // Anything left without being a root (parent in another scene) goes too.
        auto left = scene.objects;
        for (auto& object : left) {
            // Objects destroyed above are still in the list, because RemoveFromScenes skips the
            // scene in teardown. Destroying one leftover may also have taken others in this copy
            // with it.
            if (object->IsDestroyed()) continue;
            DestroyImmediate(*object);
        }
        scene.objects.erase(std::remove_if(scene.objects.begin(), scene.objects.end(),
                                           [](const auto& p) { return p->IsDestroyed(); }),
                            scene.objects.end());
    }
    sceneInTeardown = outer;
    scene.objects.clear();
    scene.loaded = false;
    LiveObjects::Changed();
}

void CoreAccess::SetBuilding(Scene& scene, bool building) {
    scene.building = building;
}

std::vector<std::shared_ptr<GameObject>>& CoreAccess::Objects(Scene& scene) {
    return scene.objects;
}

// False does not prove that Start has run: a component that has not been woken gives false as
// well.
bool CoreAccess::NeedsStart(const Component& component) {
    return !component.started && component.awoken && !component.IsDestroyed();
}

void CoreAccess::MarkStarted(Component& component) {
    component.started = true;
}

void CoreAccess::SetOwner(Component& component, GameObject* owner) {
    component.owner = owner;
}

// Runs no lifecycle callbacks, so a cloned tree can be completed first and woken afterwards
// through Activate.
void CoreAccess::AttachWithoutWaking(GameObject& object, std::shared_ptr<Component> component) {
    component->owner = &object;
    // An object has one Transform, so a component of that type takes the existing one's place
    // instead of being appended.
    if (auto replacement = std::dynamic_pointer_cast<Transform>(component)) {
        object.ReplaceTransform(std::move(replacement), true);
        return;
    }
    object.components.push_back(std::move(component));
    LiveObjects::Changed();
}

// The name and scene are not copied here because CloneTree passes them to the copy's constructor.
void CoreAccess::InitCopy(GameObject& copy, const GameObject& original) {
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    LiveObjects::Changed();
}

}  // namespace engine::detail
