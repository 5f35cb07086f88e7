#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct CoreAccess;
}

// Base of everything that lives in a scene (game objects and components).
// Destruction is two-step: Destroy() marks the object, the end of the frame
// tears it down and drops the owning pointer. A Ref reads as empty from the
// moment teardown has run.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // A unique id for the life of the process; clones get their own.
    std::uint64_t GetInstanceID() const { return instanceId; }

    // True once teardown has run (end of frame after Destroy, or scene unload).
    bool IsDestroyed() const { return destroyed; }

  protected:
    std::string name;

  private:
    friend class Engine;
    friend struct detail::CoreAccess;
    friend class GameObject;
    friend class Scene;
    std::uint64_t instanceId;
    bool destroyed = false;
};

}  // namespace engine
