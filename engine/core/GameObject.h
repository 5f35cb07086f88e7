#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
struct CoreAccess;
}

class Component;
class Transform;
class Scene;

// A named object in a scene with a Transform (always its first component), a
// tag, a layer and its own active flag. The scene owns it; everything else
// holds a Ref. Components are added with AddComponent and live until
// destroyed with their object.
class GameObject : public Object {
  public:
    // Use Scene::CreateGameObject / engine::CreateGameObject; public for make_shared.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }

    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // Own flag, and whether it and every ancestor are active.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    // Runs Awake (first time), OnEnable/OnDisable on the affected components
    // of this object and its descendants; deactivation stops their routines.
    void SetActive(bool value);

    // Adds a component. Outside a scene load, Awake and OnEnable run at once
    // when the object is active in the hierarchy; Start runs before its
    // first Update. Adding a Transform subclass (RectTransform) replaces the
    // object's Transform in place, keeping its parent, children and sibling
    // slot; engine/ui's CreateUIObject does that for UI objects.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get()))
                out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& c) {
            if (!found) found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitComponents(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& GetAllComponents() const { return components; }

    // The object of the parent transform, or nullptr at the root.
    GameObject* GetParentObject() const;

    // Object path from the scene root, "Canvas/Popup/OkButton".
    std::string GetPath() const;

  private:
    friend class Engine;
    friend struct detail::CoreAccess;
    friend class Scene;
    friend class Component;
    friend class Transform;

    void Attach(std::shared_ptr<Component> component);
    // keepPose: the replacement brings its own pose (a copy being attached).
    void ReplaceTransform(std::shared_ptr<Transform> replacement, bool keepPose = false);
    // Awake/OnEnable (activation) or OnDisable (deactivation) over the part of
    // this subtree whose activity changed.
    void PropagateActivation(bool nowActive);
    bool IsPendingRemoval(const Component* component) const;
    // Visits components depth first; the visitor returns false to stop.
    void VisitComponents(bool includeInactive,
                         const std::function<bool(Component&)>& visitor) const;

    std::vector<std::shared_ptr<Component>> components;
    Transform* transform = nullptr;
    Scene* scene = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
};

}  // namespace engine

namespace engine {
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->GetParentObject())
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}
}  // namespace engine

#include "engine/core/Transform.h"
