#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dog.h"
#include "game/characters/Ham.h"
#include "game/level/CharactersManager.h"
#include "game/level/FenceLayout.h"
#include "tests/game/characters/CatTestSupport.h"

namespace farm_test {

// A fenced farm around the player's cat: a square fence from -10 to 10 on x
// and z, the coordinator with its container of level objects, and builders
// for the characters that roam it. No navmesh unless a test builds one:
// agents then walk straight.
class FarmFixture : public cat_test::CatFixture {
  protected:
    static constexpr float HALF_SIDE = 10.0f;

    void SetUp() override {
        CatFixture::SetUp();
        engine::NavMesh::SetCurrent(nullptr);
        SetFence({{-HALF_SIDE, 0, -HALF_SIDE},
                  {-HALF_SIDE, 0, HALF_SIDE},
                  {HALF_SIDE, 0, HALF_SIDE},
                  {HALF_SIDE, 0, -HALF_SIDE}});
        container = engine::CreateGameObject("LevelObjects");
        cat->GetTransform().SetParent(&container->GetTransform());
    }
    void TearDown() override {
        engine::NavMesh::SetCurrent(nullptr);
        CatFixture::TearDown();
    }

    void SetFence(const std::vector<glm::vec3>& points) {
        engine::GameObject* fence = engine::CreateGameObject("Fence");
        fence->AddComponent<FenceLayout>()->points = points;
        manager->initialCatPositionFence = fence;
        manager->SetFencesPoints();
    }

    // The coordinator starts after the dogs exist: it lists them at its start.
    CharactersManager* StartCoordinator() {
        auto* coordinator = engine::CreateGameObject("Managers")->AddComponent<CharactersManager>();
        coordinator->levelObjectsContainer = container;
        engine::Engine::Frame(FRAME);
        return coordinator;
    }

    static engine::Animator* AddAnimator(engine::GameObject& object) {
        return object.AddComponent<engine::Animator>();
    }
    static CustomAIPath* AddAgent(engine::GameObject& object, engine::Animator* animator) {
        auto* agent = object.AddComponent<CustomAIPath>();
        agent->animator = animator;
        return agent;
    }

    // A dog as the farm builds it: solid collider, kinematic body, agent.
    Dog* AddDog(const glm::vec3& position, const std::string& name = "Dog") {
        engine::GameObject* object = engine::CreateGameObject(name, &container->GetTransform());
        object->SetTag("Dog");
        object->GetTransform().SetPosition(position);
        auto* collider = object->AddComponent<engine::CapsuleCollider>();
        collider->SetRadius(0.3f);
        collider->SetHeight(0.8f);
        collider->SetCenter({0.0f, 0.4f, 0.0f});
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        engine::Animator* animator = AddAnimator(*object);
        auto* dog = object->AddComponent<Dog>();
        dog->animator = animator;
        dog->aiPath = AddAgent(*object, animator);
        return dog;
    }

    // A ham template as the level scene holds it: inactive, with a capsule
    // collider, a body and the eleven countdown digits, 10 shown.
    engine::GameObject* AddHamTemplate() {
        engine::GameObject* object = engine::CreateGameObject("HamTemplate");
        auto* collider = object->AddComponent<engine::CapsuleCollider>();
        collider->SetRadius(0.15f);
        collider->SetHeight(0.5f);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* ham = object->AddComponent<Ham>();
        ham->capsuleCollider = collider;
        engine::GameObject* countdown =
            engine::CreateGameObject("Countdown", &object->GetTransform());
        ham->waitingTimerObject = countdown;
        for (int digit = 0; digit < Ham::DIGIT_COUNT; ++digit) {
            engine::GameObject* number =
                engine::CreateGameObject(std::to_string(digit), &countdown->GetTransform());
            number->SetActive(digit == Ham::DIGIT_COUNT - 1);
            ham->numbers.emplace_back(number);
        }
        object->SetActive(false);
        return object;
    }

    // The digit the countdown shows, or -1 when none (or more than one) is.
    static int ShownDigit(const Ham& ham) {
        int shown = -1;
        for (std::size_t i = 0; i < ham.numbers.size(); ++i) {
            const engine::GameObject* number = ham.numbers[i].Get();
            if (!number || !number->IsActiveSelf()) continue;
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }

    engine::GameObject* container = nullptr;
};

}  // namespace farm_test
