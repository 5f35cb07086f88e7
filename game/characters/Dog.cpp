/*
 * Runs a dog's activities through the flags moving, movingToHam and eating, which StopEverything
 * clears together before a new activity sets its own. Wandering is a chain of delayed steps, the
 * attack mood a separate endless routine, and the bite a turning routine plus a delayed call.
 * Update watches for arrival and for a ham that moves or vanishes. A walk begins in StartMoving,
 * which hands movePosition and moveSpeed to the path agent, so both must be set before it is
 * called.
 */
#include "game/characters/Dog.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Ham.h"
#include "game/characters/TargetTurn.h"
#include "game/characters/WanderPoint.h"
#include "game/level/CharactersManager.h"
#include "game/level/Level.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/AudioManager.h"

namespace {
// Compared with how far the ham has moved since the dog last aimed at it; smaller shifts do not
// restart the walk.
constexpr float HAM_MOVED_DISTANCE = 0.01f;
}  // namespace

bool Dog::IsMovingToHam(const engine::GameObject* ham) const {
    // The flag is tested too because hamGameObject stays set while the dog eats, when movingToHam
    // is already false.
    return movingToHam && ham && hamGameObject.Get() == ham;
}

// --- lifecycle -------------------------------------------------------------------------------

void Dog::Start() {
    StartRandomizingMovement();
    SetUpAttackMood();
}

void Dog::Update() {
    if (moving) {
        const CustomAIPath* agent = aiPath.Get();
        // Without an agent arrival cannot be detected, so the dog idles at once. StartIdling also
        // clears movingToHam, so the ham block below is skipped after an arrival.
        if (!agent || WanderPoint::HasArrived(*agent)) StartIdling();
    }
    if (movingToHam) {
        const engine::GameObject* ham = hamGameObject.Get();
        // The stored reference reads as null here, so nullptr passes the identity test in
        // StopMovingToHam.
        if (!ham) {
            // Removed without calling the dog off (both of the ham's own ends do).
            StopMovingToHam(nullptr);
        } else if (glm::distance(ham->GetTransform().GetPosition(), prevHamPosition) >
                   HAM_MOVED_DISTANCE) {
            // Aims at the ham's new place and, unless the dog is near enough to eat, stores that
            // place for the next comparison.
            StartMovingToHam(hamGameObject.Get());
        }
    }
}

void Dog::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (!other || other->CompareTag(PurloCatConstants::TERRAIN_TAG) ||
        other->CompareTag(PurloCatConstants::CAT_TAG))
        return;
    // Only the ham the dog is heading for can start a meal; touching another one on the way
    // changes nothing.
    if (eating || !movingToHam) return;
    if (other == hamGameObject.Get()) StartEating();
}

// --- basic moves ------------------------------------------------------------------------------

void Dog::SetAnimatorBool(const std::string& parameter, bool value) {
    if (engine::Animator* bools = animator.Get()) bools->SetBool(parameter, value);
}

// The attack-mood parameter is not cleared here: SetAttackMood writes it, so it outlasts every
// change of activity.
void Dog::StopAllAnimations() {
    SetAnimatorBool(ANIMATOR_ATTACK_PARAM, false);
    SetAnimatorBool(ANIMATOR_WALK_PARAM, false);
    SetAnimatorBool(ANIMATOR_IDLE_PARAM, false);
    SetAnimatorBool(ANIMATOR_EAT_PARAM, false);
}

void Dog::StartMoving() {
    if (CustomAIPath* agent = aiPath.Get()) {
        agent->SetDestination(movePosition);
        agent->SetCanMove(true);
        // The agent gets the speed here and nowhere else in this class, so a change of moveSpeed
        // takes effect at the next StartMoving.
        agent->SetMaxSpeed(moveSpeed);
    }
    moving = true;
    StopAllAnimations();
    SetAnimatorBool(ANIMATOR_WALK_PARAM, true);
}

void Dog::ChangeMovePosition() {
    const glm::vec3 position = GetTransform().GetPosition();
    movePosition = WanderPoint::Draw(position).value_or(position);
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(movePosition);
}

// Leaves the routines running, so a pending wander step still fires. An activity that must not be
// interrupted by one calls StopCoroutines as well.
void Dog::StopEverything() {
    if (CustomAIPath* agent = aiPath.Get()) agent->SetCanMove(false);
    moving = false;
    movingToHam = false;
    eating = false;
    StopAllAnimations();
}

void Dog::StartIdling() {
    StopEverything();
    SetAnimatorBool(ANIMATOR_IDLE_PARAM, true);
}

void Dog::StartCoroutineThatCanBeStopped(engine::Routine routine) {
    coroutinesThatCanBeStopped.push_back(StartCoroutine(std::move(routine)));
}

void Dog::StopCoroutines() {
    for (const engine::RoutineHandle& handle : coroutinesThatCanBeStopped) StopCoroutine(handle);
}

void Dog::StopEverythingIncludingCoroutines() {
    StopCoroutines();
    StopEverything();
}

// --- wandering ---------------------------------------------------------------------------------

void Dog::StartRandomizingMovement() {
    StartRandomizingMovement(WANDER_MIN_DELAY + WANDER_DELAY_SPREAD * engine::Random::Value());
}

void Dog::StartRandomizingMovement(float delay) {
    StartCoroutineThatCanBeStopped(WanderStep(delay, ++wanderGeneration));
}

engine::Routine Dog::WanderStep(float delay, unsigned cycle) {
    co_await engine::WaitForSeconds(delay);
    // If step 4 is still waiting when step 5 is scheduled, it wakes with cycle 4 against
    // generation 5 and ends. A step that ends because of a ham schedules no successor, so
    // StopMovingToHam and StopEating have to restart the wandering.
    if (cycle != wanderGeneration || eating || movingToHam) co_return;
    if (engine::Random::Value() < 0.5f) {
        StartIdling();
    } else {
        ChangeMovePosition();
        StartMoving();
    }
    StartRandomizingMovement();
}

// --- attack mood --------------------------------------------------------------------------------

void Dog::SetUpAttackMood() {
    if (const Level* level = Level::GetSingleton().get()) {
        attackSeconds = level->dogAttackSeconds;
        pauseAttackSeconds = level->dogPauseAttackSeconds;
    } else {
        attackSeconds = Level::DEFAULT_DOG_ATTACK_SECONDS;
        pauseAttackSeconds = Level::DEFAULT_DOG_PAUSE_ATTACK_SECONDS;
    }
    // With no attack time the mood stays off; with an attack time but no pause it is switched on
    // once and no cycle runs.
    if (attackSeconds <= 0) return;
    if (pauseAttackSeconds <= 0) {
        SetAttackMood(true);
        return;
    }
    StartCoroutine(AttackMoodCycle());
}

engine::Routine Dog::AttackMoodCycle() {
    // The cycle opens with the pause: with a pause of 20 and an attack time of 5, the mood comes
    // on at 20 s and goes off at 25 s.
    float wait = static_cast<float>(pauseAttackSeconds);
    while (true) {
        co_await engine::WaitForSeconds(wait);
        SetAttackMood(!attackMood);
        if (attackMood) {
            wait = static_cast<float>(attackSeconds);
            continue;
        }
        if (IsNotEatingOrMovingToHam()) {
            // Still at the attack speed: it runs off, and walks from then on.
            ChangeMovePosition();
            StartMoving();
        }
        moveSpeed = DEFAULT_MOVE_SPEED;
        wait = static_cast<float>(pauseAttackSeconds);
    }
}

void Dog::SetAttackMood(bool value) {
    attackMood = value;
    SetAnimatorBool(ANIMATOR_ATTACK_MOOD_PARAM, value);
}

void Dog::StartAttackingCat(glm::vec3 catPosition) {
    if (!attackMood || IsEatingOrMovingToHam()) return;
    // A wander step left pending would replace the cat's position with a new target in mid-run.
    // The wandering is not restarted here; StopAttacking, the end of a bite or the end of a ham
    // does that.
    StopCoroutines();
    StopEverything();
    // Where the cat was when it began milking; the dog does not follow it.
    movePosition = catPosition;
    const Level* level = Level::GetSingleton().get();
    moveSpeed = level ? level->dogAttackSpeed : Level::DEFAULT_DOG_ATTACK_SPEED;
    StartMoving();
}

void Dog::StopAttacking() {
    moveSpeed = DEFAULT_MOVE_SPEED;
    // The step comes without the usual delay and either idles or picks a new point, which takes
    // the dog off its course to the cat. If a ham has claimed the dog meanwhile, the step ends
    // without effect.
    StartRandomizingMovement(0.0f);
}

// --- the bite ------------------------------------------------------------------------------------

void Dog::StartBiting(glm::vec3 catPosition) {
    if (AudioManager* sounds = AudioManager::singleton.Get()) sounds->Bark();
    StopCoroutines();
    StopEverything();
    moveSpeed = DEFAULT_MOVE_SPEED;
    SetAnimatorBool(ANIMATOR_ATTACK_PARAM, true);
    // StopEverything has switched the agent's movement off, and it stays off until the next
    // StartMoving.
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(catPosition);
    StartCoroutineThatCanBeStopped(RotateFullyToTarget(catPosition));
    // This delayed call is not in coroutinesThatCanBeStopped, so it is still due when a ham draws
    // the dog during the bite; hence the ham test in the method it runs.
    Invoke<Dog>(&Dog::StopEverythingAndStartMoving, BITE_SECONDS);
}

void Dog::StopEverythingAndStartMoving() {
    // Ends a turn that has not finished within the second, so it cannot work against the heading
    // of the new walk.
    StopCoroutines();
    // A ham drew the dog during its bite: it keeps to the ham, whose own
    // ends restart the wandering.
    if (IsEatingOrMovingToHam()) return;
    ChangeMovePosition();
    StartMoving();
    StartRandomizingMovement();
}

engine::Routine Dog::RotateFullyToTarget(glm::vec3 target) {
    while (!RotateToTarget(target)) co_await engine::NextFrame();
}

bool Dog::RotateToTarget(glm::vec3 target) {
    return TargetTurn::RotateToTarget(GetTransform(), aiPath.Get(), target,
                                      static_cast<float>(attackRotationSpeed),
                                      engine::Time::deltaTime);
}

// --- ham
// -------------------------------------------------------------------------------------------

void Dog::StartMovingToHam(engine::GameObject* ham) {
    if (!ham) return;
    hamGameObject = ham;
    StopEverything();
    movingToHam = true;
    const glm::vec3 hamPosition = ham->GetTransform().GetPosition();
    // The target is the ham's point at height 0: a ham at (3, 2, 4) gives (3, 0, 4), and a dog at
    // (3, 0, 4.8) is 0.8 away and eats at once.
    movePosition = glm::vec3(hamPosition.x, 0.0f, hamPosition.z);
    if (glm::distance(GetTransform().GetPosition(), movePosition) <= EAT_DISTANCE) {
        StartEating();
        return;
    }
    // Stored with its height, unlike movePosition, because Update compares it with the ham's full
    // position; the flattened point would look like a moved ham.
    prevHamPosition = hamPosition;
    StartMoving();
    movingToHam = true;
}

void Dog::StopMovingToHam(const engine::GameObject* ham) {
    // A call about another ham has no effect, nor has one made while the dog eats, since
    // movingToHam is false by then.
    if (!movingToHam || hamGameObject.Get() != ham) return;
    hamGameObject = nullptr;
    StartIdling();
    StartRandomizingMovement();
    ChangeMovePosition();
    StartMoving();
}

void Dog::StartEating() {
    engine::GameObject* hamObject = hamGameObject.Get();
    Ham* ham = hamObject ? hamObject->GetComponent<Ham>() : nullptr;
    // The claim comes before any change of state: when two dogs reach the ham, the second is
    // refused here and keeps its state.
    if (!ham || !ham->StartBeeingEaten(this)) return;
    StopEverything();
    SetAnimatorBool(ANIMATOR_EAT_PARAM, true);
    eating = true;
    ham->HoldInMouthOf(*this);
    // By now movingToHam is false and eating is true, so a StopMovingToHam call for this ham would
    // leave this dog at its meal.
    if (CharactersManager* coordinator = CharactersManager::singleton.Get())
        coordinator->StopFollowingHam(hamObject);
}

// Called by the ham just before it destroys itself. The dog stands idle until the next wander
// step.
void Dog::StopEating() {
    hamGameObject = nullptr;
    StartIdling();
    StartRandomizingMovement();
}
