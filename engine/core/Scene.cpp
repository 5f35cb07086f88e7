/*
 * Creates a scene's objects and looks them up. The scene owns each object in one flat list,
 * whatever its depth; the hierarchy lives in the transforms, so roots are filtered out of that
 * list on each call.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string sceneName, std::string scenePath, int index)
    : name(std::move(sceneName)), path(std::move(scenePath)), buildIndex(index) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(const std::string& objectName, Transform* parent) {
    auto object = std::make_shared<GameObject>(objectName, this);
    // Taken before the move below, which leaves the shared pointer null.
    GameObject* raw = object.get();
    objects.push_back(std::move(object));
    detail::LiveObjects::Changed();
    if (parent) raw->GetTransform().SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->IsDestroyed() && !object->GetTransform().GetParent())
            roots.push_back(object.get());
    return roots;
}

GameObject* Scene::FindByPath(const std::string& objectPath) const {
    // For "Canvas/Popup/OkButton" the head is "Canvas" and Find gets "Popup/OkButton". If one
    // matching root lacks the rest, the next root of that name is tried.
    const auto slash = objectPath.find('/');
    const std::string head = objectPath.substr(0, slash);
    for (GameObject* root : GetRootGameObjects()) {
        if (root->GetName() != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* found = root->GetTransform().Find(objectPath.substr(slash + 1)))
            return &found->GetGameObject();
    }
    return nullptr;
}

}  // namespace engine
