#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees triggers: as Physics::queriesHitTriggers says, never,
// or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics step and the world queries.
//
// The step runs in the engine's fixed step, after FixedUpdate, with
// Time::fixedDeltaTime: bodies take gravity, forces and drag and move; bodies
// and objects moved by code or agents are pushed out of solid colliders; then
// contact and trigger enter/exit callbacks go out.
//
// Installing: Engine::Reset drops every hook, so the step registers itself
// again lazily: the first Rigidbody or Collider that wakes after a reset calls
// Install, which does nothing while the step is still registered. Scenes
// without any of them never pay for physics.
//
// Events (see Collider for switching off):
//  - A pair of colliders is a trigger pair when either is a trigger. Trigger
//    pairs report whenever the shapes overlap, with or without bodies, so a
//    trigger on an object moved by an agent works without a body. Solid pairs
//    report when at least one side has a Rigidbody (kinematic or not) and the
//    shapes touch within CONTACT_OFFSET; two static colliders never report.
//    Colliders of the same body or the same object never pair.
//  - Each pair gets exactly one enter and, later, one exit on each side; a
//    pair that changes kind (a collider made a trigger) exits and enters again.
//  - Callbacks go to every component of the collider's object (disabled ones
//    too, so a handler can switch its behaviour on) and, when the collider
//    sits below its body, of the body's object. The Collision and Collider
//    passed name the other side.
//  - Order: exits, then enters; pairs in the creation order of their first
//    collider, then of their second; the first-created side hears first.
//
// Resolution: a dynamic body is pushed out of static colliders, kinematic
// bodies and objects without a body that moved; two dynamic bodies share the
// push by mass. An object without a body whose position was changed since the
// last step (by an agent or code) is pushed out of static solid colliders
// other than the terrain, which the agents follow themselves. Pushes move the
// body's (or the plain collider's own) transform, drop the velocity into the
// surface, and leave frozen position axes alone. There is no bounce; drag
// slows bodies down everywhere, friction (Collider::SetFriction) only while
// they rest on something: a push that lifts a body (more up than sideways)
// takes mu x g x dt off its horizontal speed, never turning it round. A
// terrain lifts straight up.
class Physics {
  public:
    static constexpr float CONTACT_OFFSET = 0.01f;
    static glm::vec3 gravity;        // (0, -9.81, 0)
    static bool queriesHitTriggers;  // true
    static int solverIterations;     // push-out passes per step, 4

    // Registers the fixed step hook unless it is registered already.
    static void Install();
    // Runs one step of deltaTime seconds now (the hook calls this).
    static void Simulate(float deltaTime);

    // The nearest hit along the ray within maxDistance on the layers of the
    // mask. A ray that starts inside a collider does not hit that collider.
    // Equal distances go to the collider met first in hierarchy order.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether anything is hit, without the details.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = INFINITY,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = INFINITY,
        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in hierarchy order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, int layerMask = LayerMask::ALL_LAYERS,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
