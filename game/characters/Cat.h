#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CatSceneRefs.h"
#include "game/characters/Dog.h"
#include "game/level/Milkable.h"

// Base of the cats that milk: the player's cat and the rival. It walks on its
// path agent, sits a while after arriving, milks the selected animal from a
// spot beside it while inside the animal's trigger, and takes the shocks,
// throws and effects that disturb it.
//
// Routines kept in coroutinesThatCanBeStopped are the ones StopEverything
// cancels; milking, throw, lightning and effect timers run outside the list.
class Cat : public engine::Component, public CatSceneRefs {
    ENGINE_COMPONENT(Cat)
  public:
    using SceneRefs = CatSceneRefs;

    const std::string ANIMATOR_WALK_PARAM = "walk";
    const std::string ANIMATOR_SIT_PARAM = "sit";
    const std::string ANIMATOR_MILK_PARAM = "milk";
    const std::string ANIMATOR_IDLE_PARAM = "idle";
    // The tractor's tag; a contact with it throws the cat.
    static inline const std::string TRACTOR_TAG = "tractor";

    static constexpr float MILKING_STEP_SECONDS = 0.25f;
    static constexpr float LIZARD_MOVE_SPEED = 1.5f;
    static constexpr float LIZARD_DIZZINESS_SECONDS = 10.0f;
    static constexpr float COW_GAS_DIZZINESS_SECONDS = 4.0f;
    static constexpr float LIGHTNING_SECONDS = 1.0f;
    static constexpr float MARKER_HEIGHT = 0.2f;

    // The speed cats return to after pepper or lizard dizziness; shared by
    // every cat for the life of the process.
    static inline float defaultMoveSpeed = 4.5f;
    static inline int PEPPER_MOVE_SPEED = 9;
    const int sitDelay = 3;
    const float flySpeed = 9.0f;
    const int catFlyRotationSpeed = 500;

    // Every scene reference at once, as the scene builder and the test fixture set them.
    void SetSceneRefs(const SceneRefs& refs) { static_cast<SceneRefs&>(*this) = refs; }

    // --- overridable steps, in this order ----------------------------------------------
    virtual void StartFalling();
    virtual void HandleContact(const engine::Collision& collision);
    virtual void StartMilking(Dog* dog);
    virtual void StepBackAndSit();
    virtual void StartFlying(glm::vec3 contactPosition, float stopDelay);
    virtual void StopMilking();
    virtual engine::Routine Milk();
    virtual engine::Routine LoseALife(float delay);

    // --- orders -----------------------------------------------------------------------
    void SelectMilkable(Milkable* milkable);
    void UnselectMilkable();
    void CheckSelectedMilkablePosition();
    void SetMovePositionAndStartMoving(glm::vec3 position);
    void SetMoveToMilkable(bool value) { movingToMilkable = value; }
    bool ShouldNotMove() const { return flying || steppingBack; }
    void SetMoveSpeed(float speed);
    void RegisterFollowCallback(std::function<void()> callback);
    // The spot beside the selected animal the cat milks from: a fifth of a
    // unit to its right or left, whichever is strictly nearer (a tie: left).
    glm::vec3 GetMilkablePosition() const;
    void StartMilking(Milkable* milkable);
    void StopMilking(Milkable* milkable);
    void StopEverything();
    void StopEverythingAndSit();

    // --- animator ---------------------------------------------------------------------
    void StopAllAnimations();
    void StartAnimatorIdling();
    void StartAnimatorWalking();
    void StartAnimatorSitting();
    // The menu cats: only the walk bool.
    void OnlyStartAnimatorWalking();

    // --- effects ----------------------------------------------------------------------
    void OnLizardCollide();
    void OnCowGasCollide();
    void SelectPepper();
    void StopPepper();
    void FallInLove(glm::vec3 femaleCatPosition);
    void StopFallingInLove();
    bool IsSpeedAtHalf() const;
    void ShowDizziness();
    void CloseDizziness();
    void StopLizardDizziness();
    engine::Routine StopLizardDizziness(float delay);
    void StopCowGasDizziness();
    engine::Routine StopCowGasDizziness(float delay);

    // --- stoppable routines -------------------------------------------------------------
    engine::RoutineHandle StartCoroutineThatCanBeStopped(engine::Routine routine);
    void StopCoroutines();

    // The agent's maximum speed (0 without an agent).
    float GetAgentSpeed() const;
    void SetAgentSpeed(float speed);

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnParticleCollision(engine::GameObject& emitter) override;

    // --- the cat's state, read by the level, the HUD and the tests ----------------------
    float moveSpeed = 4.5f;
    engine::Ref<Dog> attackingDog;
    // In order of entry; duplicates possible. Weak: an animal may be removed.
    std::vector<engine::Ref<Milkable>> touchingMilkables;
    engine::Ref<Milkable> selectedMilkable;
    glm::vec3 previousMilkablePosition{0.0f};
    std::vector<engine::RoutineHandle> coroutinesThatCanBeStopped;
    bool flying = false;
    bool steppingBack = false;
    bool moving = false;
    bool milking = false;
    bool movingToMilkable = false;
    bool lizardDizziness = false;
    bool cowGasDizziness = false;
    engine::Ref<engine::GameObject> dizzinessObject;
    engine::Ref<engine::GameObject> inLoveObject;
    glm::vec3 movePosition{0.0f};  // as ordered, before any mirroring by gas
    std::function<void()> followCallback;

  protected:
    // A milking routine's step still belongs to the milking it was started
    // for: the cat milks, and no later milking has begun since.
    bool IsMilkingSession(unsigned session) const { return milking && session == milkingSession; }
    unsigned GetMilkingSession() const { return milkingSession; }

  private:
    engine::Routine SitAfterDelay();
    engine::Routine HideLightning();
    engine::Routine Fly(glm::vec3 target);
    engine::Routine StopFlying(engine::RoutineHandle flight, float stopDelay);
    engine::GameObject* CloneMarker(const engine::GameObject* markerTemplate) const;
    void SetRotationLock(bool lockX);
    void SetAnimatorBool(const std::string& name, bool value);

    // Counts the milkings begun, so that a routine of an ended milking never
    // credits a later one (and two never run side by side).
    unsigned milkingSession = 0;
};
