#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct CoreAccess;
}

class GameObject;
class Transform;

// A loaded scene: the objects it owns, by root in creation order. Unloading
// tears every object down (OnDisable, OnDestroy) and drops them, so every
// Ref into the scene reads as empty afterwards.
class Scene {
  public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    const std::string& GetPath() const { return path; }
    int GetBuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }

    // A new active object at the root, or under the parent.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    // By object path from the root ("Canvas/Popup/OkButton"); inactive ones too.
    GameObject* FindByPath(const std::string& path) const;

    // Whether a builder is filling the scene right now: components added then
    // wait to be woken until the whole scene exists.
    bool IsBuilding() const { return building; }

  private:
    friend class Engine;
    friend struct detail::CoreAccess;
    friend class GameObject;
    friend class Transform;

    std::string name;
    std::string path;
    int buildIndex;
    bool loaded = true;
    bool building = false;
    // Every object of the scene; roots are those without a parent.
    std::vector<std::shared_ptr<GameObject>> objects;
};

}  // namespace engine
