#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class TerrainCollider;

namespace detail {

// The physics layer's state between steps: the contact and trigger pairs now
// in touch, and the colliders and bodies of the loaded scenes, kept from the
// core's live lists and rebuilt only when those change, so objects created,
// moved or destroyed by game code need no registration.
class PhysicsWorld {
  public:
    static PhysicsWorld& Get();

    // Forgets every pair without sending anything (the engine was reset).
    void Clear();
    void Step(float deltaTime);
    // Sends the exits of the collider's pairs now, or, when a callback is
    // running, as soon as it and the other callbacks of its round are done
    // (so no component hears an exit before the enter of the same pair).
    void OnColliderDisabled(Collider& collider);

    // Colliders switched on and on active objects, in hierarchy order (the
    // active scene, then the persistent one).
    static const std::vector<Collider*>& CollectColliders();
    // The body each of those colliders moves with (nullptr for none), by index.
    static const std::vector<Rigidbody*>& CollectColliderBodies();
    // The first body of every active object, in hierarchy order.
    static const std::vector<Rigidbody*>& CollectBodies();
    // The first enabled terrain on an active object, or nullptr.
    static TerrainCollider* ActiveTerrain();

    std::size_t GetPairCount() const { return pairs.size(); }

  private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // instance ids, lower first
    struct Pair {
        Ref<Collider> first;  // the lower instance id
        Ref<Collider> second;
        Ref<Rigidbody> firstBody;
        Ref<Rigidbody> secondBody;
        bool trigger = false;
        bool firstEntered = false;
        bool secondEntered = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};  // towards first
        glm::vec3 relativeVelocity{0.0f};    // first's minus second's
    };

    void DeliverExit(const Pair& pair);
    void DeliverEnter(const PairKey& key);
    void Send(const Pair& pair, bool toFirst, bool enter);
    void FlushPendingExits();

    std::map<PairKey, Pair> pairs;
    int deliveryDepth = 0;
    std::vector<Pair> pendingExits;
};

}  // namespace detail
}  // namespace engine
