/*
 * Moves bodies, pushes overlapping solids apart and turns the contacts that remain into enter and
 * exit callbacks. A step builds a list of entries from the live colliders, narrows it to candidate
 * pairs, resolves those in passes and compares the contacts with the pairs kept from the step
 * before. That map of pairs is the lasting state, and it is brought up to date before the first
 * callback goes out. Callbacks may disable colliders or run another step, so delivery looks pairs
 * up afresh, works on copies and queues exits raised while a round is under way.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WorldShape.h"

namespace engine::detail {

namespace {

// A smaller change of position since the last step counts as rounding and does not make an object
// a Mover.
constexpr float MOVED_DISTANCE = 1e-5f;
// A push whose direction is at most about 45 degrees from straight up comes
// from a surface the body rests on.
constexpr float SUPPORT_NORMAL_Y = 0.7f;

// How a collider takes part in the push-out.
enum class Role {
    Static,     // no body, standing still (or a terrain)
    Mover,      // no body, moved since the last step by code or an agent
    Kinematic,  // a kinematic body
    Dynamic,    // a body the step moves
};

// One collider's part in the running step, built afresh each time. The shape follows the pushes
// but the bounds do not, so the candidate pairs stay those of the positions before push-out.
struct Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    Role role = Role::Static;
    bool terrain = false;
    bool trigger = false;
    WorldShape shape;         // kept up to date through the pushes of the step
    Bounds bounds;            // as the step began
    std::uint64_t stamp = 0;  // of the transform the shape was computed from
};

using Key = std::pair<std::uint64_t, std::uint64_t>;

// A contact of this step, its sides ordered by instance ID like the Key. The plain pointers are
// read only before callbacks go out; what has to last is copied into a Pair.
struct Found {
    Collider* first;
    Collider* second;
    Rigidbody* firstBody;
    Rigidbody* secondBody;
    bool trigger;
    Contact contact;  // normal towards first
};

// What a step works with, kept between steps so a level's steady state
// allocates nothing.
struct StepBuffers {
    std::vector<Entry> entries;
    // Indices into entries, as are those in candidates, so entries must not be reordered or
    // resized once these are filled.
    std::vector<std::size_t> byX;
    std::vector<std::pair<std::size_t, std::size_t>> candidates;
    std::vector<std::pair<Rigidbody*, float>> resting;  // friction of bodies lifted off a surface
    std::vector<std::pair<Key, Found>> found;           // by key
};

// Standing still with no body, and no trigger: it only ever takes pushes
// (or gives them) with something that moves.
bool Passive(const Entry& e) {
    return e.role == Role::Static && !e.body && !e.trigger;
}

// A pair no step can act on: neither side has a body or is a trigger, and
// either neither moves or one is a terrain, which pushes nothing without a body.
bool Inert(const Entry& a, const Entry& b) {
    if (a.body || b.body || a.trigger || b.trigger) return false;
    // The terrain case also drops a Mover over the ground, since the push-out would give both
    // sides a share of 0.
    return (Passive(a) && Passive(b)) || a.terrain || b.terrain;
}

// Boxes up to margin apart on each axis still count: with a margin of 0.01, one ending at 1 and
// one starting at 1.005 overlap. The shapes may then touch within the contact offset.
bool Overlaps(const Bounds& a, const Bounds& b, float margin) {
    const glm::vec3 aMin = a.GetMin(), aMax = a.GetMax(), bMin = b.GetMin(), bMax = b.GetMax();
    return aMin.x <= bMax.x + margin && bMin.x <= aMax.x + margin && aMin.y <= bMax.y + margin &&
           bMin.y <= aMax.y + margin && aMin.z <= bMax.z + margin && bMin.z <= aMax.z + margin;
}

// A collider with a body hands its push to the body's transform, so the body and the colliders
// below it shift together.
Transform& PushTarget(const Entry& entry) {
    return entry.body ? entry.body->GetTransform() : entry.collider->GetTransform();
}

bool IsLive(const Collider* collider) {
    return collider && !collider->IsDestroyed() && collider->IsActiveAndEnabled();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// Forgets the pairs without sending exits, waiting ones included.
void PhysicsWorld::Clear() {
    pairs.clear();
    pendingExits.clear();
}

namespace {

// The physics view of the live lists; the casts run only when they change.
struct Registry {
    std::uint64_t version = 0;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> colliderBodies;
    std::vector<Rigidbody*> bodies;
    TerrainCollider* terrain = nullptr;
};

const Registry& CurrentRegistry() {
    static Registry registry;
    const LiveObjects& live = LiveObjects::Get();
    // The lists are refilled in place when the version moves, so a reference from the Collect
    // functions can change its contents at a later call. Do not keep iterating over one across
    // code that may alter the live objects.
    if (registry.version == LiveObjects::Version()) return registry;
    registry.colliders.clear();
    registry.colliderBodies.clear();
    registry.bodies.clear();
    registry.terrain = nullptr;
    for (const auto& component : live.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider) continue;
        registry.colliders.push_back(collider);
        // Pushed in step with the collider, null included, because Step pairs the two lists by
        // index.
        registry.colliderBodies.push_back(collider->GetAttachedRigidbody());
        // The first terrain in the list wins; later ones are still ordinary entries in colliders.
        if (!registry.terrain) registry.terrain = dynamic_cast<TerrainCollider*>(collider);
    }
    for (GameObject* object : live.Objects())
        if (auto* body = object->GetComponent<Rigidbody>()) registry.bodies.push_back(body);
    registry.version = LiveObjects::Version();
    return registry;
}

}  // namespace

const std::vector<Collider*>& PhysicsWorld::CollectColliders() {
    return CurrentRegistry().colliders;
}

const std::vector<Rigidbody*>& PhysicsWorld::CollectColliderBodies() {
    return CurrentRegistry().colliderBodies;
}

const std::vector<Rigidbody*>& PhysicsWorld::CollectBodies() {
    return CurrentRegistry().bodies;
}

TerrainCollider* PhysicsWorld::ActiveTerrain() {
    return CurrentRegistry().terrain;
}

void PhysicsWorld::Step(float dt) {
    // Zero, negative, NaN and infinite times leave everything as it is: no movement, no change to
    // the pairs and no callbacks.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // 1. Bodies move.
    for (Rigidbody* body : CollectBodies()) {
        Transform& t = body->GetTransform();
        // A requested pose is applied once, to kinematic bodies too, and before velocity moves the
        // body on from there. Without the resets below, the next step would pull the body back to
        // it.
        if (body->pendingPosition) t.SetPosition(*body->pendingPosition);
        if (body->pendingRotation) t.SetRotation(*body->pendingRotation);
        body->pendingPosition.reset();
        body->pendingRotation.reset();
        if (body->isKinematic) {
            // Dropped rather than kept, or a body that later turns dynamic would receive all of it
            // in one step.
            body->accumulatedAcceleration = glm::vec3(0.0f);
            continue;
        }
        glm::vec3 v = body->velocity;
        // Velocity changes before position, so the new speed already counts in this step. From
        // rest without drag, -9.81 over 0.02 s gives -0.1962 and a fall of 0.003924.
        if (body->useGravity) v += Physics::gravity * dt;
        v += body->accumulatedAcceleration * dt;
        body->accumulatedAcceleration = glm::vec3(0.0f);
        // The clamp lets strong drag stop a body but not turn it round: drag 60 at 0.02 s gives 1
        // - 1.2 = -0.2, which becomes 0.
        v *= std::clamp(1.0f - body->drag * dt, 0.0f, 1.0f);
        // The masked value is stored, so a frozen axis does not gather speed from gravity over
        // many steps.
        body->velocity = body->MaskLinear(v);
        if (body->velocity != glm::vec3(0.0f)) t.SetPosition(t.GetPosition() + body->velocity * dt);

        glm::vec3 w = body->MaskAngular(body->angularVelocity) *
                      std::clamp(1.0f - body->angularDrag * dt, 0.0f, 1.0f);
        body->angularVelocity = w;
        const float speed = glm::length(w);
        // The test guards the division that makes the axis. The length of the angular velocity is
        // in degrees per second, so 90 over 0.02 s turns the body by 1.8 degrees. Normalizing
        // keeps rounding from building up in the rotation.
        if (speed > 0.0f) {
            const glm::quat turn = glm::angleAxis(glm::radians(speed * dt), w / speed);
            t.SetRotation(glm::normalize(turn * t.GetRotation()));
        }
    }

    // The buffers of this step; a step run from a callback of another gets its own.
    static StepBuffers shared;
    static bool sharedInUse = false;
    StepBuffers own;
    StepBuffers& buffers = sharedInUse ? own : shared;
    // Puts the earlier flag back however the step ends, by return or exception. A nested step
    // found it true and restores true, so the outer step's buffers stay reserved until that one
    // ends.
    struct Use {
        bool& flag;
        bool was;
        explicit Use(bool& f) : flag(f), was(f) { flag = true; }
        ~Use() { flag = was; }
    } use(sharedInUse);

    // 2. Who takes part, and how.
    std::vector<Entry>& entries = buffers.entries;
    entries.clear();
    const std::vector<Collider*>& colliders = CollectColliders();
    const std::vector<Rigidbody*>& colliderBodies = CollectColliderBodies();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        Entry entry;
        entry.collider = collider;
        entry.body = colliderBodies[i];
        entry.shape = collider->GetWorldShape();
        entry.stamp = collider->GetTransform().GetWorldStamp();
        entry.terrain = entry.shape.kind == WorldShape::Kind::Terrain;
        entry.trigger = collider->IsTrigger();
        // A body decides the role before movement does. Without one, a collider needs a position
        // from an earlier step to count as moved, so a new collider begins as Static, and a
        // terrain stays Static even when it is moved.
        if (entry.body) {
            entry.role = entry.body->isKinematic ? Role::Kinematic : Role::Dynamic;
        } else if (!entry.terrain && collider->hasLastStepPosition &&
                   glm::length(collider->GetTransform().GetPosition() -
                               collider->lastStepPosition) > MOVED_DISTANCE) {
            entry.role = Role::Mover;
        }
        entry.bounds = collider->GetBounds();
        entries.push_back(entry);
    }

    // 3. Candidate pairs: sweep along x over the boxes, then hierarchy order.
    std::vector<std::size_t>& byX = buffers.byX;
    byX.resize(entries.size());
    for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
    // Ties keep hierarchy order (a stable sort, without its scratch buffer).
    std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
        const float ax = entries[a].bounds.GetMin().x, bx = entries[b].bounds.GetMin().x;
        return ax < bx || (!(bx < ax) && a < b);
    });
    const float margin = Physics::CONTACT_OFFSET;
    auto& candidates = buffers.candidates;
    candidates.clear();
    for (std::size_t i = 0; i < byX.size(); ++i) {
        const Entry& a = entries[byX[i]];
        const float reach = a.bounds.GetMax().x + margin;
        for (std::size_t j = i + 1; j < byX.size(); ++j) {
            const Entry& b = entries[byX[j]];
            // Boxes are sorted by their lowest x, so once one starts beyond reach the rest do too.
            // If a ends at 5, a box starting at 5.02 ends the search.
            if (b.bounds.GetMin().x > reach) break;
            if (Inert(a, b)) continue;
            if (&a.collider->GetGameObject() == &b.collider->GetGameObject()) continue;
            // The null test matters: two colliders without a body have equal null pointers and
            // would otherwise be taken for parts of one body.
            if (a.body && a.body == b.body) continue;
            if (a.terrain && b.terrain) continue;
            if (!Overlaps(a.bounds, b.bounds, margin)) continue;
            // Lower index first, then sorted below, so the order of pushes follows the hierarchy
            // and not the places along x. The order affects the result because each push changes
            // the shapes that later pairs are tested with.
            candidates.emplace_back(std::min(byX[i], byX[j]), std::max(byX[i], byX[j]));
        }
    }
    std::sort(candidates.begin(), candidates.end());

    // 4. Push-out. A push moves the shapes of every collider below what it
    // moved (their transforms' stamps move on), which are brought up to date
    // at once.
    // Bodies lifted off a surface feel the larger friction of the two sides.
    auto& resting = buffers.resting;
    resting.clear();
    auto refreshMoved = [&entries] {
        for (Entry& entry : entries) {
            const std::uint64_t stamp = entry.collider->GetTransform().GetWorldStamp();
            if (stamp == entry.stamp) continue;
            entry.shape = entry.collider->GetWorldShape();
            entry.stamp = stamp;
        }
    };
    // At least one pass runs even when the setting is 0 or negative. Further passes are needed
    // because leaving one collider can push a body into another; a pass without a push ends the
    // loop early.
    for (int pass = 0; pass < std::max(1, Physics::solverIterations); ++pass) {
        bool pushed = false;
        for (const auto& [ia, ib] : candidates) {
            // References, so that this pair sees shapes already refreshed by the pushes of earlier
            // pairs.
            const Entry& a = entries[ia];
            const Entry& b = entries[ib];
            if (a.trigger || b.trigger) continue;
            // Shares of the push for a and b.
            auto share = [](const Entry& self, const Entry& other) -> float {
                switch (self.role) {
                    case Role::Dynamic:
                        if (other.role != Role::Dynamic) return 1.0f;
                        // The lighter body moves further: masses 1 and 3 get shares of 3/4 and
                        // 1/4, which together cover the whole depth.
                        return other.body->mass / (self.body->mass + other.body->mass);
                    case Role::Mover:
                        // A Mover yields only to standing colliders. Two Movers do not push each
                        // other, and against a dynamic body the body takes the whole push.
                        return other.role == Role::Static && !other.terrain ? 1.0f : 0.0f;
                    default:
                        return 0.0f;
                }
            };
            const float shareA = share(a, b), shareB = share(b, a);
            if (shareA <= 0.0f && shareB <= 0.0f) continue;
            // With no margin, only real overlap is pushed. The contact is computed once for both
            // sides, so the second push still uses the full depth after the first has moved its
            // side.
            const auto contact = ComputeContact(a.shape, b.shape, 0.0f);
            if (!contact || contact->depth <= 0.0f) continue;
            auto push = [&](const Entry& self, const glm::vec3& direction, float amount) {
                if (amount <= 0.0f) return;
                Transform& t = PushTarget(self);
                glm::vec3 delta = direction * (contact->depth * amount);
                // The part of a push along a frozen axis is lost; the other side is not given more
                // to make up for it.
                if (self.body) delta = self.body->MaskLinear(delta);
                t.SetPosition(t.GetPosition() + delta);
                refreshMoved();
                // The direction is that of this side's own push, so in a stack only the upper body
                // counts as resting. A slope of 30 degrees has an upward part of about 0.87 and
                // supports; one of 60 degrees has 0.5 and does not.
                if (self.role == Role::Dynamic && direction.y > SUPPORT_NORMAL_Y) {
                    auto it = std::find_if(resting.begin(), resting.end(),
                                           [&self](const auto& r) { return r.first == self.body; });
                    if (it == resting.end()) it = resting.insert(resting.end(), {self.body, 0.0f});
                    // The largest value over all supporting contacts and passes is kept. Friction
                    // is applied once after the passes, so more passes do not slow a body more.
                    it->second = std::max({it->second, a.collider->friction, b.collider->friction});
                }
                if (self.role == Role::Dynamic) {
                    // Negative means moving into the surface, and just that part is taken away.
                    // Velocity (3, -2, 0) against a push along (0, 1, 0) has -2 here and becomes
                    // (3, 0, 0), so sliding goes on.
                    const float into = glm::dot(self.body->velocity, direction);
                    if (into < 0.0f)
                        self.body->velocity =
                            self.body->MaskLinear(self.body->velocity - direction * into);
                }
            };
            push(a, contact->push, shareA);
            push(b, -contact->push, shareB);
            pushed = true;
        }
        if (!pushed) break;
    }
    for (const auto& [body, mu] : resting) {
        const glm::vec2 sliding(body->velocity.x, body->velocity.z);
        const float speed = glm::length(sliding);
        if (mu <= 0.0f || speed <= 0.0f) continue;
        // With friction 0.5, gravity 9.81 and 0.02 s, 0.0981 comes off: a speed of 2 becomes
        // 1.9019, while 0.05 ends at 0 instead of reversing. The skip above keeps the division
        // below away from a speed of zero.
        const float slower = std::max(0.0f, speed - mu * glm::length(Physics::gravity) * dt);
        const glm::vec2 left = sliding * (slower / speed);
        body->velocity = body->MaskLinear(glm::vec3(left.x, body->velocity.y, left.y));
    }

    // 5. What touches now.
    auto& found = buffers.found;
    found.clear();
    for (const auto& [ia, ib] : candidates) {
        const Entry* a = &entries[ia];
        const Entry* b = &entries[ib];
        // Candidates follow the hierarchy, but pairs are keyed by instance ID. Swapping gives the
        // same two colliders the same key in each step, and it comes before ComputeContact so that
        // the normal points towards the first.
        if (a->collider->GetInstanceID() > b->collider->GetInstanceID()) std::swap(a, b);
        const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
        if (!trigger && !a->body && !b->body) continue;
        // Push-out leaves solids barely touching, so without the margin a resting body could enter
        // and exit from step to step. Triggers are not pushed and need real depth.
        const auto contact = ComputeContact(a->shape, b->shape, trigger ? 0.0f : margin);
        if (!contact || (trigger && contact->depth <= 0.0f)) continue;
        found.emplace_back(Key{a->collider->GetInstanceID(), b->collider->GetInstanceID()},
                           Found{a->collider, b->collider, a->body, b->body, trigger, *contact});
    }
    // The sorted keys serve the binary search below and also set the order in which enters go out.
    std::sort(found.begin(), found.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    auto findFound = [&found](const Key& key) {
        const auto it = std::lower_bound(found.begin(), found.end(), key,
                                         [](const auto& f, const Key& k) { return f.first < k; });
        return it != found.end() && it->first == key ? it : found.end();
    };
    for (const Entry& entry : entries) {
        // Taken after the push-out, so the step's own pushes do not make an object a Mover next
        // time. A position changed by one of the callbacks below does count as a move in the next
        // step.
        entry.collider->lastStepPosition = entry.collider->GetTransform().GetPosition();
        entry.collider->hasLastStepPosition = true;
    }

    // 6. Differences to the pairs of the last step.
    std::vector<Pair> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        const auto now = findFound(it->first);
        const bool alive = it->second.first && it->second.second;
        // A pair whose trigger state changed fails this test although it still touches. It is
        // erased as an exit and, missing from the map, is found again as an enter below.
        if (alive && now != found.end() && now->second.trigger == it->second.trigger) {
            Pair& pair = it->second;
            // Refreshed while the contact lasts, so that the exit reports the last touching point
            // and normal. The relative velocity stays as it was on entering.
            pair.point = now->second.contact.point;
            pair.normal = now->second.contact.normal;
            ++it;
            continue;
        }
        // When either collider is gone the pair is dropped without an exit, as there is no other
        // side left to name.
        if (alive) exits.push_back(it->second);
        it = pairs.erase(it);
    }
    // Keys and not copies: an exit callback may end a new pair before its enter is sent, and
    // DeliverEnter notices that by looking the key up.
    std::vector<PairKey> enters;
    for (const auto& [key, f] : found) {
        if (pairs.count(key)) continue;
        Pair pair;
        pair.first = f.first;
        pair.second = f.second;
        pair.firstBody = f.firstBody;
        pair.secondBody = f.secondBody;
        pair.trigger = f.trigger;
        pair.point = f.contact.point;
        pair.normal = f.contact.normal;
        const glm::vec3 va = f.firstBody ? f.firstBody->velocity : glm::vec3(0.0f);
        const glm::vec3 vb = f.secondBody ? f.secondBody->velocity : glm::vec3(0.0f);
        // The first side's velocity as seen from the second, with push-out and friction already
        // applied; a side without a body counts as standing still.
        pair.relativeVelocity = va - vb;
        pairs.emplace(key, pair);
        enters.push_back(key);
    }
    // Both lists are local, so a callback that runs another step does not disturb them.
    for (const Pair& pair : exits) DeliverExit(pair);
    for (const PairKey& key : enters) DeliverEnter(key);
}

// Ends the pairs of this collider at once, without waiting for the next step. The keys are
// gathered first because an exit callback may change the map while the loop runs.
void PhysicsWorld::OnColliderDisabled(Collider& collider) {
    const std::uint64_t id = collider.GetInstanceID();
    std::vector<PairKey> keys;
    for (const auto& [key, pair] : pairs)
        if (key.first == id || key.second == id) keys.push_back(key);
    for (const PairKey& key : keys) {
        const auto it = pairs.find(key);
        if (it == pairs.end()) continue;  // a callback already ended it
        // Copied and erased before the exit is sent, so a callback that disables the other
        // collider cannot find this pair and end it a second time.
        const Pair pair = it->second;
        pairs.erase(it);
        if (deliveryDepth > 0)
            pendingExits.push_back(pair);
        else
            DeliverExit(pair);
    }
}

void PhysicsWorld::FlushPendingExits() {
    // Each exit leaves the queue before it is delivered, because Send calls this function again
    // and may take the following ones. Inside a round the depth is above zero and the queue waits.
    while (deliveryDepth == 0 && !pendingExits.empty()) {
        const Pair pair = pendingExits.front();
        pendingExits.erase(pendingExits.begin());
        DeliverExit(pair);
    }
}

void PhysicsWorld::DeliverExit(const Pair& pair) {
    if (!pair.first || !pair.second) return;
    // A side hears an exit only if it heard the enter. When the first side's enter handler
    // switches its collider off, the second side gets neither. The colliders are tested again
    // below because the first side's callbacks may have destroyed one.
    if (pair.firstEntered) Send(pair, true, false);
    if (pair.secondEntered && pair.first && pair.second) Send(pair, false, false);
}

void PhysicsWorld::DeliverEnter(const PairKey& key) {
    for (const bool toFirst : {true, false}) {
        // A callback may have switched either collider off, which ends the pair.
        const auto it = pairs.find(key);
        if (it == pairs.end()) return;
        Pair& pair = it->second;
        // Past this test the side is marked as entered before its callbacks run, so that an exit
        // they raise is sent to it too.
        if (!IsLive(pair.first.Get()) || !IsLive(pair.second.Get())) return;
        (toFirst ? pair.firstEntered : pair.secondEntered) = true;
        const Pair copy = pair;  // the map may change under the callbacks
        Send(copy, toFirst, true);
    }
}

void PhysicsWorld::Send(const Pair& pair, bool toFirst, bool enter) {
    Collider* self = toFirst ? pair.first.Get() : pair.second.Get();
    Collider* other = toFirst ? pair.second.Get() : pair.first.Get();
    if (!self || !other) return;
    Rigidbody* selfBody = (toFirst ? pair.firstBody : pair.secondBody).Get();
    Rigidbody* otherBody = (toFirst ? pair.secondBody : pair.firstBody).Get();

    Collision collision;
    collision.collider = other;
    collision.gameObject = &other->GetGameObject();
    collision.transform = &other->GetTransform();
    collision.rigidbody = otherBody;
    collision.point = pair.point;
    // Stored pointing towards the first collider, so the second side gets it negated; the relative
    // velocity turns round in the same way.
    collision.normal = toFirst ? pair.normal : -pair.normal;
    collision.relativeVelocity = toFirst ? pair.relativeVelocity : -pair.relativeVelocity;

    GameObject* targets[2] = {&self->GetGameObject(), nullptr};
    std::size_t targetCount = 1;
    // The body's object is added only when it differs from the collider's, or its components would
    // be called twice.
    if (selfBody && &selfBody->GetGameObject() != targets[0])
        targets[targetCount++] = &selfBody->GetGameObject();
    // Exits raised by these callbacks wait until the round is over, even
    // when a callback throws.
    struct Round {
        PhysicsWorld& world;
        explicit Round(PhysicsWorld& w) : world(w) { ++world.deliveryDepth; }
        ~Round() { --world.deliveryDepth; }
    };
    {
        const Round round(*this);
        for (std::size_t t = 0; t < targetCount; ++t) {
            GameObject* target = targets[t];
            if (target->IsDestroyed()) continue;
            const auto components = target->GetAllComponents();  // callbacks may add some
            for (const auto& component : components) {
                // Tested for each component, since a handler just called may have destroyed the
                // next one or the other collider.
                if (component->IsDestroyed() || other->IsDestroyed()) continue;
                if (pair.trigger) {
                    if (enter)
                        component->OnTriggerEnter(*other);
                    else
                        component->OnTriggerExit(*other);
                } else {
                    if (enter)
                        component->OnCollisionEnter(collision);
                    else
                        component->OnCollisionExit(collision);
                }
            }
        }
    }
    // The round above has closed, so the outermost Send finds the depth back at zero and delivers
    // the waiting exits. A nested one still finds it above zero and leaves them queued.
    FlushPendingExits();
}

}  // namespace engine::detail
