#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/LiveObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
struct CoreAccess;
}

class GameObject;
class Transform;
class Collider;
struct Collision;

// Every component class that can be copied by Instantiate declares this in its
// body; the engine checks at run time that a clone has the original's type, so
// a class that forgets it fails loudly instead of being sliced.
#define ENGINE_COMPONENT(Type)                                                                    \
  public:                                                                                         \
    std::shared_ptr<::engine::Component> CloneComponent() const override {                        \
        return std::make_shared<Type>(*this);                                                     \
    }                                                                                             \
    unsigned HookMask() const override {                                                          \
        return ::engine::detail::HookMaskOf<decltype(&Type::Start), decltype(&Type::FixedUpdate), \
                                            decltype(&Type::Update),                              \
                                            decltype(&Type::LateUpdate)>();                       \
    }                                                                                             \
    const char* TypeName() const override {                                                       \
        return #Type;                                                                             \
    }                                                                                             \
                                                                                                  \
  private:

class Component;

namespace detail {
// The hooks overridden anywhere below Component: a member named through the
// class has Component's type only when no class on the way redeclares it.
template <class Start, class FixedUpdate, class Update, class LateUpdate>
constexpr unsigned HookMaskOf() {
    using Plain = void (Component::*)();
    return (std::is_same_v<Start, Plain> ? 0u : HOOK_START) |
           (std::is_same_v<FixedUpdate, Plain> ? 0u : HOOK_FIXED_UPDATE) |
           (std::is_same_v<Update, Plain> ? 0u : HOOK_UPDATE) |
           (std::is_same_v<LateUpdate, Plain> ? 0u : HOOK_LATE_UPDATE);
}
}  // namespace detail

// A piece of behaviour attached to a GameObject. The engine calls the hooks
// below in the order documented in Engine.h. A copy (made by Instantiate)
// keeps the enabled flag and the subclass's fields, never the engine's own
// bookkeeping (owner, lifecycle flags, routines, invokes).
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(const std::string& tag) const;

    // Only behaviours are switched on and off; the flag is kept on copies.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Component lookups on the same object and the hierarchy (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines run on this component; they stop when stopped by handle,
    // by StopAllCoroutines, or when this component's object is deactivated or
    // destroyed. Starting one on an inactive object does nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed and repeated calls of a member function of this component, on
    // scaled time. They are dropped when the component is destroyed.
    template <class C>
    void Invoke(void (C::*method)(), float delay);
    template <class C>
    void InvokeRepeating(void (C::*method)(), float delay, float repeatRate);
    template <class C>
    void CancelInvoke(void (C::*method)());
    void CancelInvoke();
    template <class C>
    bool IsInvoking(void (C::*method)()) const;
    bool IsInvoking() const;

    // --- lifecycle hooks -------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Sent to components on a collider's object when particles hit it.
    virtual void OnParticleCollision(GameObject& /*emitter*/) {}

    // --- cloning -----------------------------------------------------------
    virtual std::shared_ptr<Component> CloneComponent() const = 0;
    virtual const char* TypeName() const = 0;
    // Which per-frame hooks the class overrides (detail::Hook bits).
    virtual unsigned HookMask() const = 0;

    // Key of a member function pointer, for CancelInvoke/IsInvoking.
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

  private:
    friend class GameObject;
    friend class Engine;
    friend struct detail::CoreAccess;
    friend class Scene;

    template <class C>
    static MethodKey KeyOf(void (C::*method)()) {
        MethodKey key{};
        static_assert(sizeof(method) <= sizeof(key));
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    void AddInvoke(MethodKey key, std::function<void()> call, float delay, bool repeating,
                   float repeatRate);
    void RemoveInvokes(const MethodKey* key);
    bool HasInvoke(const MethodKey* key) const;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledNotified = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

template <class C>
void Component::Invoke(void (C::*method)(), float delay) {
    C* self = static_cast<C*>(this);
    AddInvoke(
        KeyOf(method), [self, method] { (self->*method)(); }, delay, false, 0.0f);
}
template <class C>
void Component::InvokeRepeating(void (C::*method)(), float delay, float repeatRate) {
    C* self = static_cast<C*>(this);
    AddInvoke(
        KeyOf(method), [self, method] { (self->*method)(); }, delay, true, repeatRate);
}
template <class C>
void Component::CancelInvoke(void (C::*method)()) {
    const MethodKey key = KeyOf(method);
    RemoveInvokes(&key);
}
template <class C>
bool Component::IsInvoking(void (C::*method)()) const {
    const MethodKey key = KeyOf(method);
    return HasInvoke(&key);
}

}  // namespace engine
