#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CustomAIPath.h"

// A farm dog. It wanders inside the fence (idling half of its steps),
// switches between a calm and an attack phase on the level's cycle, runs at
// a cat that starts milking during an attack phase, bites a cat it touches
// (the throw is the coordinator's), and heads for and eats a ham.
//
// Routines in coroutinesThatCanBeStopped (the wander steps and the bite's
// turn) end together in StopCoroutines; the attack-mood cycle runs beside
// them and is never stopped.
class Dog : public engine::Component {
    ENGINE_COMPONENT(Dog)
  public:
    const std::string ANIMATOR_ATTACK_PARAM = "attack";
    const std::string ANIMATOR_WALK_PARAM = "walk";
    const std::string ANIMATOR_IDLE_PARAM = "idle";
    const std::string ANIMATOR_EAT_PARAM = "eat";
    // Shows the attack phase, whatever the dog does meanwhile, so that a
    // player (and the bot) can see which dogs would run at a milking cat.
    const std::string ANIMATOR_ATTACK_MOOD_PARAM = "attackMood";
    static constexpr int attackRotationSpeed = 15;
    static constexpr float DEFAULT_MOVE_SPEED = 1.2f;
    // A dog this near the point under a ham eats it at once.
    static constexpr float EAT_DISTANCE = 1.0f;
    static constexpr float BITE_SECONDS = 1.0f;
    static constexpr float WANDER_MIN_DELAY = 3.0f;
    static constexpr float WANDER_DELAY_SPREAD = 4.0f;

    // --- queries of the coordinator ---------------------------------------------------
    bool IsEatingOrMovingToHam() const { return eating || movingToHam; }
    bool IsNotEatingOrMovingToHam() const { return !IsEatingOrMovingToHam(); }
    bool IsInAttackMood() const { return attackMood; }
    bool IsEating() const { return eating; }
    bool IsMovingToHam(const engine::GameObject* ham) const;
    engine::GameObject* GetHamGameObject() const { return hamGameObject.Get(); }

    // --- orders ---------------------------------------------------------------------------
    void StartMovingToHam(engine::GameObject* ham);
    void StopMovingToHam(const engine::GameObject* ham);
    // The coordinator decided the bite: bark, turn to the cat, and walk off 1 s later.
    void StartBiting(glm::vec3 catPosition);
    // A cat began milking with this dog chosen; ignored outside the attack
    // mood and while the dog heads for or eats a ham.
    void StartAttackingCat(glm::vec3 catPosition);
    // The cat the dog runs at stopped milking.
    void StopAttacking();
    // The ham's eating time is over.
    void StopEating();

    // --- basic moves ----------------------------------------------------------------------
    void StartMoving();
    // A new reachable wander target (see WanderPoint); where the dog stands
    // when none was drawn.
    void ChangeMovePosition();
    void StopEverything();
    void StartIdling();
    void StopCoroutines();
    void StopEverythingIncludingCoroutines();
    // The next wander step after 3 to 7 s, or after `delay`. A new step
    // supersedes any step still pending, so one cycle runs at a time.
    void StartRandomizingMovement();
    void StartRandomizingMovement(float delay);
    void StartEating();
    // Run 1 s after a bite.
    void StopEverythingAndStartMoving();
    // One frame of the bite's turn; true once within 10 degrees.
    bool RotateToTarget(glm::vec3 target);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float moveSpeed = DEFAULT_MOVE_SPEED;
    int attackSeconds = 0;       // copied from the level at start
    int pauseAttackSeconds = 0;  // copied from the level at start
    bool moving = false;
    bool movingToHam = false;
    bool eating = false;
    glm::vec3 movePosition{0.0f};
    engine::Ref<engine::GameObject> hamGameObject;
    bool attackMood = false;
    glm::vec3 prevHamPosition{0.0f};
    std::vector<engine::RoutineHandle> coroutinesThatCanBeStopped;

    // --- set in the scene -------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<CustomAIPath> aiPath;

  private:
    engine::Routine WanderStep(float delay, unsigned cycle);
    engine::Routine AttackMoodCycle();
    engine::Routine RotateFullyToTarget(glm::vec3 target);
    void StartCoroutineThatCanBeStopped(engine::Routine routine);
    void StopAllAnimations();
    void SetAnimatorBool(const std::string& parameter, bool value);
    void SetUpAttackMood();
    void SetAttackMood(bool value);

    unsigned wanderGeneration = 0;
};
