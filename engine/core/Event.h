#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// A list of actions run in order, as a button's click. Two kinds:
//  - bound listeners: a component and one of its member functions, set up by
//    a scene builder; they are copied with the object (and remapped when the
//    component lies inside the copied tree) and RemoveAllListeners keeps them;
//  - code listeners: any callable added at run time; never copied, removed by
//    RemoveAllListeners.
// Invoke runs the bound listeners first, then the code listeners.
class Event {
  public:
    Event() = default;
    // Copies keep bound listeners only.
    Event(const Event& other) : bound(other.bound) {}
    Event& operator=(const Event& other) {
        bound = other.bound;
        code.clear();
        return *this;
    }

    void AddListener(std::function<void()> action) { code.push_back(std::move(action)); }
    void RemoveAllListeners() { code.clear(); }

    template <class C>
    void AddBoundListener(C* target, void (C::*method)()) {
        bound.push_back(Bound{Ref<Component>(target),
                              [method](Component& c) { (static_cast<C&>(c).*method)(); }});
    }

    int GetCodeListenerCount() const { return static_cast<int>(code.size()); }
    int GetBoundListenerCount() const { return static_cast<int>(bound.size()); }

    void Invoke() const {
        // Copies: a listener may change the lists it is running from.
        const auto boundNow = bound;
        const auto codeNow = code;
        for (const auto& b : boundNow)
            if (Component* c = b.target.Get()) b.call(*c);
        for (const auto& action : codeNow)
            if (action) action();
    }

  private:
    struct Bound {
        Ref<Component> target;
        std::function<void(Component&)> call;
    };
    std::vector<Bound> bound;
    std::vector<std::function<void()>> code;
};

}  // namespace engine
