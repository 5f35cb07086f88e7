#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// The frame loop and the object operations that are not members of a class.
//
// One frame, in this order:
//   1. a pending scene load (the old scene is torn down; the new one is built,
//      then every Awake/OnEnable of it runs before any Start)
//   2. Start of components that have not started yet
//   3. fixed steps on scaled time: FixedUpdate, then the physics hooks
//      (stepping, contact and trigger callbacks)
//   4. input hooks
//   5. Update
//   6. routines and invokes that are due
//   7. LateUpdate
//   8. render hooks
//   9. end-of-frame destroys
// Only enabled components on objects active in the hierarchy get Start,
// (Fixed/Late)Update, focus and quit; Awake runs for disabled components too.
class Engine {
  public:
    enum class Phase { FixedStep, Input, Render, EndOfFrame };

    // Runs one frame of unscaledDelta real seconds.
    static void Frame(float unscaledDelta);
    // Tears down every scene, registered hook and routine; resets time. The
    // scene registry is kept. Tests call it between cases.
    static void Reset();

    // Subsystems (physics, input, rendering) hook into the frame here.
    // FixedStep hooks run after each FixedUpdate pass with Time::fixedDeltaTime.
    static void AddHook(Phase phase, std::function<void()> hook);

    // Application events, delivered to enabled components on active objects.
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationQuit();
    // Set by Quit(); backends end their loop when it is true.
    static void RequestQuit();
    static bool IsQuitRequested();

    static RoutineScheduler& Routines();
};

// A new active object at the root of the active scene, or under the parent.
// (engine/ui adds CreateUIObject, the same with a RectTransform.)
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);

// Deep-copies the template's tree (components through CloneComponent) into
// the parent's scene, or the active scene when the parent is null. References
// inside the copy that point into the template's tree are remapped to the
// copies; listeners added by code are not copied. The copy keeps the
// template's own active flag; when it is active in the hierarchy its Awake and
// OnEnable run before this returns.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Marks for destruction at the end of the frame (or of the frame in which the
// delay has passed on scaled time).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps a root object across scene loads (moves it to the persistent scene).
void DontDestroyOnLoad(GameObject* object);

// Lookups over the active scene and the persistent scene.
GameObject* FindWithTag(const std::string& tag);  // active only
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
GameObject* Find(const std::string& path);  // active only

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The active and enabled ones of what FindObjectsOfType<T>() finds, in the
// same hierarchy order, kept until the structure next changes, so a lookup
// made every frame walks nothing. The list stays valid until the next
// activation, enabling, adding or destruction.
template <class T>
const std::vector<T*>& LiveObjectsOfType();

namespace detail {
// Roots of the active scene, then of the persistent scene.
std::vector<GameObject*> AllRootObjects();
}  // namespace detail

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"

namespace engine {
template <class T>
const std::vector<T*>& LiveObjectsOfType() {
    static std::uint64_t builtVersion = 0;
    static std::vector<T*> found;
    const detail::LiveObjects& live = detail::LiveObjects::Get();
    if (builtVersion != detail::LiveObjects::Version()) {
        found.clear();
        for (const auto& component : live.Components())
            if (T* t = dynamic_cast<T*>(component.get())) found.push_back(t);
        builtVersion = detail::LiveObjects::Version();
    }
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : detail::AllRootObjects()) {
        if (!includeInactive && !root->IsActiveSelf()) continue;
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : detail::AllRootObjects()) {
        if (!includeInactive && !root->IsActiveSelf()) continue;
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
}  // namespace engine
