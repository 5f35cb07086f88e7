/*
 * Gives physics tests a fresh scene, short helpers for building objects and a log of physics
 * callbacks. PhysicsFixture resets the shared physics settings and loads a scene with no objects
 * before each test. A test then makes shapes, adds a body and a log to them, and drives the engine
 * by fixed steps. What the log holds afterwards shows which contacts began and ended.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// Writes every contact and trigger callback its object gets as
// "CollisionEnter:Other", "TriggerExit:Other", ...
class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
  public:
    std::vector<std::string> events;
    // Copies of the enter contacts only, so a test can still read normals after the step; exits
    // add a name to events but nothing here.
    std::vector<engine::Collision> collisions;

    void OnCollisionEnter(const engine::Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->GetName());
        collisions.push_back(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        events.push_back("CollisionExit:" + c.gameObject->GetName());
    }
    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("TriggerEnter:" + other.GetGameObject().GetName());
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back("TriggerExit:" + other.GetGameObject().GetName());
    }
    // Exact match on the whole string, so "CollisionEnter:Table" does not count
    // "CollisionEnter:Table-box".
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
};

// An empty active scene for every test.
class PhysicsFixture : public testing_support::EngineFixture {
  protected:
    // Gravity and the trigger flag are static and outlive a test, so they are set again here; a
    // raycast test leaves queriesHitTriggers false. The scene must be registered before LoadNow
    // asks for it by its short name.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
        engine::Physics::queriesHitTriggers = true;
        engine::SceneManager::RegisterScene("Scenes/PhysicsTest", [](engine::Scene&) {});
        LoadNow("PhysicsTest");
    }

    static engine::GameObject* Make(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = engine::CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        return object;
    }
    static engine::GameObject* Sphere(const std::string& name, const glm::vec3& position,
                                      float radius, bool trigger = false) {
        engine::GameObject* object = Make(name, position);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        return object;
    }
    static engine::GameObject* Box(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size, bool trigger = false) {
        engine::GameObject* object = Make(name, position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return object;
    }
    // Gravity is off unless asked for, so a body keeps its place or speed and a test sees just the
    // effect it sets up.
    static engine::Rigidbody* Body(engine::GameObject* object, bool gravity = false) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(gravity);
        return body;
    }
    static EventLog* Log(engine::GameObject* object) { return object->AddComponent<EventLog>(); }

    // One physics step through the engine's fixed step.
    static void Step(int count = 1) {
        // Each frame is given exactly one fixed interval, so count frames advance physics by count
        // steps with no time left over.
        for (int i = 0; i < count; ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime);
    }
};

}  // namespace physics_test
