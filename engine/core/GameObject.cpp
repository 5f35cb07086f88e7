/*
 * Keeps the object tree and the activity of its components in step while flags, components and
 * parents change. SetActive and SetParent compare activity in the hierarchy before and after a
 * change and hand a difference to PropagateActivation, which wakes or disables the subtree. Attach
 * wakes a new component on an active object, or passes a Transform on to ReplaceTransform.
 * Structural changes bump the LiveObjects version before callbacks run, so a callback that reads
 * those lists gets them rebuilt.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* owningScene) : scene(owningScene) {
    name = std::move(objectName);
    auto t = std::make_shared<Transform>();
    // Set up by hand: Attach would hand a Transform to ReplaceTransform, which needs an existing
    // one to replace. It must stay at index 0, which the LiveObjects walk skips.
    t->owner = this;
    t->awoken = true;
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
    if (!activeSelf || IsDestroyed()) return false;
    const Transform* parent = transform->GetParent();
    return parent ? parent->GetGameObject().IsActiveInHierarchy() : true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so flipping
    // the flag runs no callbacks.
    const bool wasActive = IsActiveInHierarchy();
    activeSelf = value;
    detail::LiveObjects::Changed();
    const bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (scene && scene->IsBuilding()) return;  // the load wakes the whole scene afterwards
    // Iterates a copy because callbacks may add or remove components; its shared pointers also
    // keep them alive meanwhile.
    const auto snapshot = components;
    for (const auto& component : snapshot) {
        if (component->IsDestroyed()) continue;
        if (nowActive) {
            if (!IsActiveInHierarchy()) return;  // a callback deactivated us again
            detail::CoreAccess::Wake(*component);
        } else {
            // Cleared before the call, so a callback that re-enters deactivation does not get a
            // second OnDisable.
            if (component->enabledNotified) {
                component->enabledNotified = false;
                component->OnDisable();
            }
            Engine::Routines().StopAll(*component);
        }
    }
    const auto children = transform->GetChildren();
    for (Transform* child : children) {
        GameObject& childObject = child->GetGameObject();
        // A child whose own flag is off was inactive before and stays so, hence its subtree is
        // skipped.
        if (childObject.activeSelf && !childObject.IsDestroyed())
            childObject.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    Component* raw = component.get();
    // Returns without waking: ReplaceTransform marks the replacement awoken itself.
    if (auto replacement = std::dynamic_pointer_cast<Transform>(component)) {
        ReplaceTransform(std::move(replacement));
        return;
    }
    components.push_back(std::move(component));
    detail::LiveObjects::Changed();
    if ((!scene || !scene->IsBuilding()) && IsActiveInHierarchy()) detail::CoreAccess::Wake(*raw);
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> replacement, bool keepPose) {
    Transform* old = transform;
    replacement->owner = this;
    replacement->awoken = true;
    if (!keepPose) {
        replacement->localPosition = old->localPosition;
        replacement->localRotation = old->localRotation;
        replacement->localScale = old->localScale;
    }
    replacement->parent = old->parent;
    replacement->children = old->children;
    if (old->parent) {
        auto& siblings = old->parent->children;
        // Overwrites the pointer in place to keep the sibling slot: [A, old, C] becomes [A, new,
        // C].
        std::replace(siblings.begin(), siblings.end(), old, replacement.get());
    }
    for (Transform* child : replacement->children) child->parent = replacement.get();
    old->children.clear();
    old->parent = nullptr;
    old->InvalidateWorld();
    replacement->InvalidateWorld();
    old->destroyed = true;
    transform = replacement.get();
    // May free the old Transform, so it follows the last use of `old`; `transform` is set first
    // because this moves `replacement` away.
    components[0] = std::move(replacement);
    detail::LiveObjects::Changed();
    transform->OnTransformChanged();
}

bool GameObject::IsPendingRemoval(const Component* component) const {
    return component->IsDestroyed();
}

void GameObject::VisitComponents(bool includeInactive,
                                 const std::function<bool(Component&)>& visitor) const {
    // A false from the visitor travels up through the recursion and ends the whole walk, while a
    // skipped object returns true so that its siblings are still visited.
    std::function<bool(const GameObject&)> visit = [&](const GameObject& object) {
        if (object.IsDestroyed()) return true;
        if (!includeInactive && !object.IsActiveInHierarchy()) return true;
        for (const auto& component : object.components)
            if (!component->IsDestroyed() && !visitor(*component)) return false;
        for (Transform* child : object.transform->GetChildren())
            if (!visit(child->GetGameObject())) return false;
        return true;
    };
    visit(*this);
}

GameObject* GameObject::GetParentObject() const {
    Transform* parent = transform->GetParent();
    return parent ? &parent->GetGameObject() : nullptr;
}

std::string GameObject::GetPath() const {
    std::string path = name;
    for (const Transform* t = transform->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject().GetName() + "/" + path;
    return path;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& object = GetGameObject();
    // Activity and world pose depend on the current parent, so they are captured before relinking.
    const bool wasActive = object.IsActiveInHierarchy();
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent = newParent;
    InvalidateWorld();
    detail::LiveObjects::Changed();
    if (newParent) {
        newParent->children.push_back(this);
        Scene* targetScene = newParent->GetGameObject().GetScene();
        // A null parent leaves the object in its present scene.
        if (targetScene != object.GetScene()) detail::CoreAccess::MoveToScene(object, targetScene);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->GetLossyScale() : glm::vec3(1.0f);
        // Divides the parent's scale out per axis: world 6 under parent 2 gives local 3. A zero
        // parent axis gives 0 instead of a division by zero.
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        InvalidateWorld();
    }
    OnTransformChanged();
    const bool nowActive = object.IsActiveInHierarchy();
    // Comes last, so callbacks see the new parent and the final pose.
    if (wasActive != nowActive) object.PropagateActivation(nowActive);
}

}  // namespace engine
