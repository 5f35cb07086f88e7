#pragma once

// Engine internals shared by the core's own source files; not for game code.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/PendingInvokes.h"
#include "engine/core/Routine.h"

namespace engine::detail {

struct PendingDestroy {
    std::weak_ptr<Object> target;  // a GameObject or a Component
    double due = 0.0;              // on Time::time
};

struct EngineState {
    RoutineScheduler routines;
    PendingInvokes invokes;
    std::vector<PendingDestroy> destroys;
    std::deque<std::function<void()>> hooks[4];
    double fixedAccumulator = 0.0;
    bool quitRequested = false;
};

EngineState& State();

// The core's own access to the private parts of its classes.
struct CoreAccess {
    // Awake once, then OnEnable when the component is enabled.
    static void Wake(Component& component);
    // Tears an object's subtree down now: OnDisable, OnDestroy, routines and
    // invokes dropped, marked destroyed, detached and removed from its scene.
    static void DestroyImmediate(GameObject& object);
    static void DestroyImmediate(Component& component);
    // Moves the subtree rooted at `root` into another scene's ownership.
    static void MoveToScene(GameObject& root, Scene* target);
    // Wakes every active object of a freshly built scene.
    static void WakeScene(Scene& scene);
    // Wakes an object's subtree as if it had just been activated.
    static void Activate(GameObject& object);
    // Destroys every object of a scene; it stays as an empty, unloaded shell.
    static void TeardownScene(Scene& scene);
    static void SetBuilding(Scene& scene, bool building);
    static std::vector<std::shared_ptr<GameObject>>& Objects(Scene& scene);
    static bool NeedsStart(const Component& component);
    static void MarkStarted(Component& component);
    static void SetOwner(Component& component, GameObject* owner);
    static void AttachWithoutWaking(GameObject& object, std::shared_ptr<Component> component);
    static void InitCopy(GameObject& copy, const GameObject& original);
};

}  // namespace engine::detail
