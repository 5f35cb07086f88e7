#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Instantiate remaps references that point inside the copied tree. While a
// clone is being made, every Ref copy-constructed registers itself here so the
// engine can retarget it once all copies exist; a Ref destroyed meanwhile
// unregisters itself.
struct RefBase;
void RegisterClonedRef(RefBase* ref);
void UnregisterClonedRef(RefBase* ref);
bool IsCloning();

struct RefBase {
    RefBase() = default;
    RefBase(const RefBase&) {
        if (IsCloning()) RegisterClonedRef(this);
    }
    RefBase& operator=(const RefBase&) { return *this; }
    ~RefBase() {
        if (IsCloning()) UnregisterClonedRef(this);
    }
    virtual std::shared_ptr<Object> TargetObject() const = 0;
    virtual void Retarget(const std::shared_ptr<Object>& copy) = 0;
};
}  // namespace detail

// A weak handle to a scene object or component. It reads as empty once the
// target has been destroyed (at the end of the frame of Destroy) or its scene
// has been unloaded, even while some other owner still keeps it in memory.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) target = std::static_pointer_cast<T>(AsShared(object));
    }
    Ref(const std::shared_ptr<T>& object) : target(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target(std::static_pointer_cast<T>(other.Lock())) {}
    Ref(const Ref& other) : detail::RefBase(other), target(other.target) {}
    Ref& operator=(const Ref& other) {
        target = other.target;
        return *this;
    }

    // The live target, or nullptr.
    T* Get() const {
        auto locked = target.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
        return locked.get();
    }
    std::shared_ptr<T> Lock() const {
        auto locked = target.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) return nullptr;
        return locked;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { target.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    std::shared_ptr<Object> TargetObject() const override {
        return std::static_pointer_cast<Object>(target.lock());
    }
    void Retarget(const std::shared_ptr<Object>& copy) override {
        target = std::dynamic_pointer_cast<T>(copy);
    }

private:
    static std::shared_ptr<Object> AsShared(T* object) {
        return static_cast<Object*>(object)->shared_from_this();
    }
    std::weak_ptr<T> target;
};

}  // namespace engine
