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
// T may be an incomplete type where a Ref is only declared or copied; it must
// be complete where the Ref is made from a pointer or read.
template <class T>
class Ref : public detail::RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) target = static_cast<Object*>(object)->weak_from_this();
    }
    Ref(const std::shared_ptr<T>& object) {
        if (object) target = std::static_pointer_cast<Object>(object);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : detail::RefBase(other), target(other.target) {}
    Ref& operator=(const Ref& other) {
        target = other.target;
        return *this;
    }

    // The live target, or nullptr.
    T* Get() const {
        auto locked = target.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return static_cast<T*>(locked.get());
    }
    std::shared_ptr<T> Lock() const {
        auto locked = target.lock();
        if (!locked || locked->IsDestroyed()) return nullptr;
        return std::static_pointer_cast<T>(locked);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { target.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    std::shared_ptr<Object> TargetObject() const override { return target.lock(); }
    void Retarget(const std::shared_ptr<Object>& copy) override { target = copy; }

  private:
    std::weak_ptr<Object> target;
};

}  // namespace engine
