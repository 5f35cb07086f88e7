#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

namespace detail {

// The per-frame hooks a component class overrides (ENGINE_COMPONENT tells),
// so the frame calls only the components that do something in a phase.
enum Hook : unsigned {
    HOOK_START = 1u << 0,
    HOOK_FIXED_UPDATE = 1u << 1,
    HOOK_UPDATE = 1u << 2,
    HOOK_LATE_UPDATE = 1u << 3,
};
constexpr int HOOK_COUNT = 4;

// What is live in the loaded scenes, in hierarchy order (the active scene's
// roots, then the persistent scene's, each depth first in sibling order):
// every object active in the hierarchy and every enabled component on them
// besides the Transform. The core reports each change of structure
// (activation, enabling, adding, parenting, sibling order, destruction,
// scene swaps); the lists are rebuilt by one walk at the first use after a
// change, so a frame in which nothing changes walks nothing. Builds without
// NDEBUG check every use against a fresh walk.
class LiveObjects {
  public:
    // The structure changed: the lists are stale.
    static void Changed() { ++version; }
    // Bumped by every change; caches built over the lists compare it.
    static std::uint64_t Version() { return version; }
    // The lists as they are now.
    static const LiveObjects& Get();

    const std::vector<GameObject*>& Objects() const { return objects; }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
    // The live components whose class overrides the hook, in the same order
    // (for HOOK_START also those with an Update or LateUpdate, which must
    // wait for the start).
    const std::vector<std::shared_ptr<Component>>& WithHook(Hook hook) const;

  private:
    void Rebuild();

    static inline std::uint64_t version = 1;
    std::uint64_t builtVersion = 0;
    std::vector<GameObject*> objects;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<std::shared_ptr<Component>> withHook[HOOK_COUNT];
};

}  // namespace detail
}  // namespace engine
