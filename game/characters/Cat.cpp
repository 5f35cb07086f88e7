/*
 * Keeps a cat's flags, animator, path agent and rigid body in step. Orders choose an animal or a
 * position; Update walks the cat after a selected animal that moves, and trigger contacts start
 * and stop the milking. Walking, sitting and stepping back all begin with StopEverything, which
 * clears flags, animations and stoppable routines, so new state has to be set after that call.
 */
#include "game/characters/Cat.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/characters/Cow.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Dog.h"
#include "game/level/CharactersManager.h"
#include "game/level/Milkable.h"
#include "game/state/PurloCatConstants.h"

namespace {
// How far the selected animal must move before the cat is given a new destination.
constexpr float FOLLOW_TOLERANCE = 0.01f;
constexpr float STEP_BACK_FORCE = 50.0f;

// The collider may sit on a child object, so the animal is looked for among the parents too.
Milkable* MilkableOf(engine::Collider& other) {
    return other.GetGameObject().GetComponentInParent<Milkable>();
}
}  // namespace

// --- overridable steps
// ----------------------------------------------------------------------------

void Cat::StartFalling() {
    // Gives back the gravity and the collider that StartFlying switched off.
    StartAnimatorIdling();
    if (engine::Rigidbody* body = rigidBody.Get()) body->SetUseGravity(true);
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(true);
}

void Cat::HandleContact(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || other->CompareTag(PurloCatConstants::TERRAIN_TAG)) return;
    CharactersManager* coordinator = CharactersManager::singleton.Get();
    if (!coordinator) return;
    if (other->CompareTag(PurloCatConstants::DOG_TAG)) {
        if (Dog* dog = other->GetComponentInParent<Dog>()) coordinator->DogCatCollide(dog, this);
    } else if (other->CompareTag(TRACTOR_TAG)) {
        coordinator->TractorCollide(other->GetTransform().GetPosition(), this);
    }
}

// dog may be null: the milking then goes on without an attack. A dog is sent to where the cat
// stands now.
void Cat::StartMilking(Dog* dog) {
    attackingDog = dog;
    if (dog) dog->StartAttackingCat(GetTransform().GetPosition());
    SetAnimatorBool(ANIMATOR_MILK_PARAM, true);
    milking = true;
    // Goes up with each milking, so a number kept from earlier shows whether another one has begun
    // since.
    ++milkingSession;
    StartCoroutine(Milk());
}

void Cat::StepBackAndSit() {
    StopEverything();
    // Set after StopEverything, which clears it. While it is true, SetMovePositionAndStartMoving
    // refuses orders.
    steppingBack = true;
    SetAnimatorBool(ANIMATOR_SIT_PARAM, true);
    if (engine::Rigidbody* body = rigidBody.Get()) {
        const glm::vec3 forward = GetTransform().GetForward();
        // Pushes against the facing direction with a slight lift: facing (0, 0, 1) gives an
        // impulse of (0, 1, -50).
        body->AddForce(glm::vec3(-STEP_BACK_FORCE * forward.x, 1.0f, -STEP_BACK_FORCE * forward.z),
                       engine::ForceMode::Impulse);
    }
    if (engine::GameObject* effect = lighning.Get()) effect->SetActive(true);
    StartCoroutine(HideLightning());
}

void Cat::StartFlying(glm::vec3 contactPosition, float stopDelay) {
    StopCowGasDizziness();
    StopLizardDizziness();
    StopFallingInLove();
    StartAnimatorIdling();
    // A sit still pending from the last arrival would end the throw early
    // (it clears `flying`), and a tap could then steer the flying cat.
    StopCoroutines();
    flying = true;
    touchingMilkables.clear();
    // The flight moves the cat by itself; an agent still walking would drag
    // it along its path at the same time.
    if (CustomAIPath* agent = aiPath.Get()) agent->SetCanMove(false);
    if (engine::Rigidbody* body = rigidBody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.0f));
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) collider->SetEnabled(false);

    const glm::vec3 position = GetTransform().GetPosition();
    // Points away from the contact: a cat at (2, 0, 3) hit from (1, 0, 3) gets (100, 50, 0). The
    // height is fixed.
    const glm::vec3 target(100.0f * (position.x - contactPosition.x), 50.0f,
                           100.0f * (position.z - contactPosition.z));
    // StopFlying gets the handle of this very flight. Neither routine is on the stoppable list, so
    // StopCoroutines does not end them.
    const engine::RoutineHandle flight = StartCoroutine(Fly(target));
    StartCoroutine(StopFlying(flight, stopDelay));
}

void Cat::StopMilking() {
    milking = false;
    if (!selectedMilkable) return;
    UnselectMilkable();
    // StopEverythingAndSit would clear flying in mid-throw, so a flying cat only loses its milking
    // flag and its selection.
    if (flying) return;
    if (Dog* dog = attackingDog.Get()) {
        dog->StopAttacking();
        attackingDog = nullptr;
    }
    StopEverythingAndSit();
    SetRotationLock(false);
    StartAnimatorIdling();
}

// Finishes at once, so starting it here has no effect of its own.
engine::Routine Cat::Milk() {
    co_return;
}

engine::Routine Cat::LoseALife(float /*delay*/) {
    co_return;
}

// --- orders
// ----------------------------------------------------------------------------------------

void Cat::SelectMilkable(Milkable* milkable) {
    // Choosing the same animal again changes nothing, so a repeated order does not interrupt a
    // milking.
    if (!milkable || selectedMilkable.Get() == milkable) return;
    if (selectedMilkable) {
        StopMilking();
        UnselectMilkable();
    }
    selectedMilkable = milkable;
    // A cat already inside the animal's trigger gets no new OnTriggerEnter, so the milking has to
    // be started from here.
    const bool touching =
        std::any_of(touchingMilkables.begin(), touchingMilkables.end(),
                    [milkable](const engine::Ref<Milkable>& m) { return m.Get() == milkable; });
    if (touching) StartMilking(milkable);
}

void Cat::UnselectMilkable() {
    // The animal may be gone already; the selection is cleared either way.
    if (Milkable* selected = selectedMilkable.Get()) selected->Outline(false);
    selectedMilkable = nullptr;
}

// Returns the nearer of two points 0.2 to the animal's right and left. For an animal at the origin
// with right (1, 0, 0), a cat at x = 3 gets x = 0.2; at equal distance the left point is taken.
// Without a selection it returns the cat's own position.
glm::vec3 Cat::GetMilkablePosition() const {
    const glm::vec3 position = GetTransform().GetPosition();
    const Milkable* selected = selectedMilkable.Get();
    if (!selected) return position;
    const engine::Transform& animal = selected->GetTransform();
    const glm::vec3 offset = glm::normalize(animal.GetRight()) / 5.0f;
    const glm::vec3 right = animal.GetPosition() + offset;
    const glm::vec3 left = animal.GetPosition() - offset;
    return glm::distance(position, right) < glm::distance(position, left) ? right : left;
}

void Cat::CheckSelectedMilkablePosition() {
    glm::vec3 target = GetMilkablePosition();
    const Milkable* selected = selectedMilkable.Get();
    // Close to the side point, the target becomes the animal's own position, so the cat walks on
    // into it and does not halt beside it.
    if (selected && glm::distance(GetTransform().GetPosition(), target) <=
                        2.0f * CharactersManager::MIN_MAGNITUDE)
        target = selected->GetTransform().GetPosition();
    // Turns off the arrival test in Update, which would otherwise sit the cat down at the animal.
    movingToMilkable = true;
    SetMovePositionAndStartMoving(target);
}

void Cat::SetMovePositionAndStartMoving(glm::vec3 position) {
    // Starting to walk runs StopEverything, which would clear both flags and so cut the throw or
    // the step back short.
    if (flying || steppingBack) return;
    movePosition = position;
    // Has to come before the lines below: it halts the agent and clears moving, and both are then
    // set again.
    StartAnimatorWalking();
    CustomAIPath* agent = aiPath.Get();
    if (agent) {
        glm::vec3 destination = position;
        // A dizzy cat goes the opposite way: from x = 1 with an order to x = 4 it heads for 2 * 1
        // - 4 = -2. movePosition keeps the ordered point.
        if (cowGasDizziness) destination = 2.0f * GetTransform().GetPosition() - position;
        agent->SetDestination(destination);
        agent->SetCanMove(true);
        agent->SetMaxSpeed(moveSpeed);
    }
    moving = true;
}

void Cat::SetMoveSpeed(float speed) {
    // Kept for later walks, which pass it to the agent again, and applied at once to the current
    // one.
    moveSpeed = speed;
    SetAgentSpeed(speed);
}

void Cat::RegisterFollowCallback(std::function<void()> callback) {
    // There is one slot, so a new callback replaces the last and an empty one turns following off.
    followCallback = std::move(callback);
}

void Cat::StartMilking(Milkable* milkable) {
    Milkable* selected = selectedMilkable.Get();
    if (milking || !selected || milkable != selected) return;
    // The animal can refuse; the cat's state is untouched until it accepts.
    if (!selected->StartMilking(this)) return;
    Dog* dog = nullptr;
    if (CharactersManager* coordinator = CharactersManager::singleton.Get())
        dog = coordinator->FindTheClosestDogFreeInAttackMood(GetTransform().GetPosition());
    StartMilking(dog);
}

void Cat::StopMilking(Milkable* milkable) {
    if (!milkable || selectedMilkable.Get() != milkable) return;
    UnselectMilkable();
    StopMilking();
}

// Leaves milking and the selection alone. Callers set their new flags and animation afterwards.
void Cat::StopEverything() {
    flying = false;
    steppingBack = false;
    moving = false;
    StopAllAnimations();
    StopCoroutines();
    if (CustomAIPath* agent = aiPath.Get()) agent->SetCanMove(false);
}

void Cat::StopEverythingAndSit() {
    StopEverything();
    StartAnimatorIdling();
    // Started as stoppable, so a walk ordered during the delay cancels the sit.
    StartCoroutineThatCanBeStopped(SitAfterDelay());
}

engine::Routine Cat::SitAfterDelay() {
    co_await engine::WaitForSeconds(static_cast<float>(sitDelay));
    // Keep this last: it reaches StopCoroutines while this routine's own handle is still listed.
    StartAnimatorSitting();
}

// --- animator
// --------------------------------------------------------------------------------------

void Cat::SetAnimatorBool(const std::string& parameterName, bool value) {
    if (engine::Animator* catAnimator = animator.Get()) catAnimator->SetBool(parameterName, value);
}

void Cat::StopAllAnimations() {
    SetAnimatorBool(ANIMATOR_WALK_PARAM, false);
    SetAnimatorBool(ANIMATOR_SIT_PARAM, false);
    SetAnimatorBool(ANIMATOR_IDLE_PARAM, false);
    SetAnimatorBool(ANIMATOR_MILK_PARAM, false);
}

void Cat::StartAnimatorIdling() {
    // Clears the four parameters first, so that idle is not left on together with another pose.
    StopAllAnimations();
    SetAnimatorBool(ANIMATOR_IDLE_PARAM, true);
}

void Cat::StartAnimatorWalking() {
    StopEverything();
    SetAnimatorBool(ANIMATOR_WALK_PARAM, true);
}

void Cat::StartAnimatorSitting() {
    StopEverything();
    SetAnimatorBool(ANIMATOR_SIT_PARAM, true);
}

// Unlike StartAnimatorWalking, it leaves the flags, agent, routines and other animator parameters
// as they are.
void Cat::OnlyStartAnimatorWalking() {
    SetAnimatorBool(ANIMATOR_WALK_PARAM, true);
}

// --- stoppable routines
// ----------------------------------------------------------------------------

engine::RoutineHandle Cat::StartCoroutineThatCanBeStopped(engine::Routine routine) {
    // StopCoroutines ends only what is started through here; routines begun with plain
    // StartCoroutine, such as Milk, run on.
    const engine::RoutineHandle handle = StartCoroutine(std::move(routine));
    coroutinesThatCanBeStopped.push_back(handle);
    return handle;
}

void Cat::StopCoroutines() {
    for (const engine::RoutineHandle& handle : coroutinesThatCanBeStopped) StopCoroutine(handle);
}

// --- agent
// -----------------------------------------------------------------------------------------

float Cat::GetAgentSpeed() const {
    const CustomAIPath* agent = aiPath.Get();
    return agent ? agent->GetMaxSpeed() : 0.0f;
}

void Cat::SetAgentSpeed(float speed) {
    if (CustomAIPath* agent = aiPath.Get()) agent->SetMaxSpeed(speed);
}

// Rotation about Z stays frozen either way; lockX adds X, for the time the cat is in an animal's
// trigger.
void Cat::SetRotationLock(bool lockX) {
    engine::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    body->SetConstraints(lockX ? engine::RigidbodyConstraints::FreezeRotationX |
                                     engine::RigidbodyConstraints::FreezeRotationZ
                               : engine::RigidbodyConstraints::FreezeRotationZ);
}

// --- frame and contacts
// ----------------------------------------------------------------------------

void Cat::Update() {
    if (moving && !flying && !movingToMilkable) {
        const CustomAIPath* agent = aiPath.Get();
        if (agent && agent->GetReachedDestination()) StopEverythingAndSit();
    }
    if (const Milkable* selected = selectedMilkable.Get()) {
        const glm::vec3 position = selected->GetTransform().GetPosition();
        // The old position is replaced only when the tolerance is passed, so slow steps add up: at
        // 0.004 a frame the third frame reaches 0.012 and sends the cat on.
        if (glm::distance(position, previousMilkablePosition) > FOLLOW_TOLERANCE) {
            previousMilkablePosition = position;
            CheckSelectedMilkablePosition();
        }
    }
}

void Cat::FixedUpdate() {
    if (moving && !flying && followCallback) followCallback();
}

void Cat::OnCollisionEnter(const engine::Collision& collision) {
    HandleContact(collision);
}

void Cat::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(PurloCatConstants::DOG_TAG)) {
        CharactersManager* coordinator = CharactersManager::singleton.Get();
        Dog* dog = object.GetComponentInParent<Dog>();
        if (coordinator && dog) coordinator->DogCatCollide(dog, this);
    }
    if (object.CompareTag(CharactersManager::CAT_FEMALE_TAG))
        FallInLove(object.GetTransform().GetPosition());
    if (object.CompareTag(CharactersManager::MILKABLE_TAG)) {
        if (Milkable* milkable = MilkableOf(other)) {
            milkable->AddMilkingCat(this);
            touchingMilkables.emplace_back(milkable);
            // Does nothing unless this is the selected animal; the list entry above lets
            // SelectMilkable start the milking later.
            StartMilking(milkable);
        }
        SetRotationLock(true);
    }
}

void Cat::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(CharactersManager::CAT_FEMALE_TAG)) StopFallingInLove();
    if (object.CompareTag(CharactersManager::MILKABLE_TAG)) {
        Milkable* milkable = MilkableOf(other);
        if (milkable) {
            milkable->RemoveMilkingCat(this);
            const auto first = std::find_if(
                touchingMilkables.begin(), touchingMilkables.end(),
                [milkable](const engine::Ref<Milkable>& m) { return m.Get() == milkable; });
            // Each entry into a trigger adds one handle, so each exit removes just one, and an
            // animal touched through two colliders stays listed after the first exit.
            if (first != touchingMilkables.end()) touchingMilkables.erase(first);
            StopMilking(milkable);
        }
        // Animals already removed leave only empty handles behind.
        std::erase_if(touchingMilkables, [](const engine::Ref<Milkable>& m) { return !m; });
        SetRotationLock(false);
    }
}

void Cat::OnParticleCollision(engine::GameObject& emitter) {
    if (emitter.CompareTag(Cow::GAS_TAG)) OnCowGasCollide();
}
