#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A farm dog. Only the state and operations that the cats and the tap
// coordinator use: the wandering, the attack-mood cycle and the eating of a
// ham arrive with the dog's own behaviour.
class Dog : public engine::Component {
    ENGINE_COMPONENT(Dog)
  public:
    static constexpr float DEFAULT_MOVE_SPEED = 1.2f;

    float moveSpeed = DEFAULT_MOVE_SPEED;
    bool moving = false;
    bool movingToHam = false;
    bool eating = false;
    glm::vec3 movePosition{0.0f};
    engine::Ref<engine::GameObject> hamGameObject;
    bool attackMood = false;
    glm::vec3 prevHamPosition{0.0f};

    // --- queries of the coordinator -----------------------------------------------
    bool IsEatingOrMovingToHam() const { return eating || movingToHam; }
    bool IsNotEatingOrMovingToHam() const { return !IsEatingOrMovingToHam(); }
    bool IsInAttackMood() const { return attackMood; }
    bool IsEating() const { return eating; }
    bool IsMovingToHam(const engine::GameObject* ham) const;
    engine::GameObject* GetHamGameObject() const { return hamGameObject.Get(); }

    // --- orders -------------------------------------------------------------------
    void StartMovingToHam(engine::GameObject* ham);
    void StopMovingToHam(const engine::GameObject* ham);
    void StartBiting(const glm::vec3& catPosition);
    // A cat began milking with this dog chosen; ignored outside the attack
    // mood and while the dog heads for or eats a ham.
    void StartAttackingCat(const glm::vec3& catPosition);
    // The cat the dog runs at stopped milking.
    void StopAttacking();
};
