#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/WanderCycle.h"

// A lizard roams the farm like the wandering animals and bites every cat
// that enters its trigger volume: the cat turns dizzy and slow (the cat's
// side), the lizard turns to the spot and heads there for a second, then
// walks off to a new point.
//
// The bite shows as the "bite" bool for that second. Routines in
// coroutinesThatCanBeStopped (the wander cycle and the turn) end together.
class Lizard : public engine::Component {
    ENGINE_COMPONENT(Lizard)
  public:
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";
    static inline const std::string ANIMATOR_BITE_PARAM = "bite";
    static constexpr int attackRotationSpeed = 15;
    static constexpr float MOVE_SPEED = 1.0f;
    static constexpr float BITE_SECONDS = 1.0f;

    void StartRandomizingMovement();
    void ChangeMovePosition();
    void StartMoving();
    void StartCoroutineThatCanBeStopped(engine::Routine routine);
    void StopCoroutines();
    bool RotateToTarget(glm::vec3 target);
    void Bite(glm::vec3 catPosition);
    // Run 1 s after a bite: a new target and one fresh wander cycle.
    void StopEverythingAndStartMoving();
    bool IsBiting() const { return biting; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // --- set in the scene: wander.aiPath and wander.animator ------------------------
    WanderCycle wander{MOVE_SPEED};
    std::vector<engine::RoutineHandle> coroutinesThatCanBeStopped;

  private:
    engine::Routine RotateFullyToTarget(glm::vec3 target);
    void SetBiting(bool value);

    bool biting = false;
};
