/*
 * Runs a cat that chooses its own targets through repeated checks. Start applies the difficulty
 * and collects the animals; from then on the search selects the nearest one and leaves the
 * approach to the base class. Once milking has begun, Milk takes a step every quarter second until
 * its session ends, and the dog check can cut it short. The state flags tie these together: the
 * search stands aside while the cat milks, flies, steps back or falls.
 */
#include "game/characters/CatEnemy.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/characters/Dog.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"

// An empty optional equals none of the names, so it falls through to the last return, where the
// comparison itself supplies the dog check.
CatEnemy::Settings CatEnemy::SettingsFor(const std::optional<std::string>& difficulty) {
    if (difficulty == PurloCatConstants::EASY) return {EASY_SPEED, EASY_CHECK_SECONDS, false};
    if (difficulty == PurloCatConstants::MEDIUM)
        return {DEFAULT_SPEED, MEDIUM_CHECK_SECONDS, false};
    return {DEFAULT_SPEED, HARD_CHECK_SECONDS, difficulty == PurloCatConstants::HARD};
}

void CatEnemy::ApplyDifficulty() {
    const Settings settings = SettingsFor(StaticDTO::GetDifficulty());
    // The shared default too: every cat returns to it after pepper or a
    // lizard, in this scene and the later ones.
    defaultMoveSpeed = settings.moveSpeed;
    SetMoveSpeed(settings.moveSpeed);
    checkFrequency = settings.checkFrequency;
    dogCheck = settings.dogCheck;
}

void CatEnemy::Start() {
    // Must precede the scheduling below, which reads checkFrequency and dogCheck.
    ApplyDifficulty();
    milkables.clear();
    for (engine::GameObject* object :
         engine::FindGameObjectsWithTag(CharactersManager::MILKABLE_TAG))
        if (object->IsActiveInHierarchy())
            milkables.push_back({object, object->GetComponent<Milkable>()});
    // The interval is also the initial delay, so on medium the first search comes after 1.5
    // seconds.
    InvokeRepeating<CatEnemy>(&CatEnemy::FindMilkableAndMilk, checkFrequency, checkFrequency);
    if (dogCheck)
        InvokeRepeating<CatEnemy>(&CatEnemy::CheckIfDogIsApproaching, checkFrequency,
                                  checkFrequency);
}

void CatEnemy::FindMilkableAndMilk() {
    if (milking || flying || steppingBack || falling) return;
    const glm::vec3 position = GetTransform().GetPosition();
    Milkable* nearest = nullptr;
    // Starting at infinity lets the first usable animal win, and the strict comparison below keeps
    // the earlier entry on a tie: distances 3, 2, 2 choose the second.
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Target& entry : milkables) {
        engine::GameObject* object = entry.object.Get();
        if (!object) continue;  // milked out and removed
        Milkable* milkable = entry.milkable.Get();
        if (!milkable) {
            milkable = object->GetComponent<Milkable>();
            entry.milkable = milkable;
        }
        // An animal can count as removed while its object still exists, so both are tested.
        if (!milkable || milkable->IsRemoved()) continue;
        const float distance = glm::distance(position, object->GetTransform().GetPosition());
        if (distance < nearestDistance) {
            nearest = milkable;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    // Selected first, since the position check works on the selected animal. Repeating this on
    // each search lets the target change on the way when another animal becomes nearer.
    SelectMilkable(nearest);
    CheckSelectedMilkablePosition();
}

void CatEnemy::CheckIfDogIsApproaching() {
    if (!milking) return;
    const Dog* dog = attackingDog.Get();
    if (!dog || !dog->IsInAttackMood()) return;
    if (glm::distance(dog->GetTransform().GetPosition(), GetTransform().GetPosition()) <
        DOG_BREAK_OFF_DISTANCE)
        StopMilking();
}

void CatEnemy::StartFalling() {
    Cat::StartFalling();
    falling = true;
}

void CatEnemy::HandleContact(const engine::Collision& collision) {
    // The base handles the contact while falling is still set; afterwards any contact, whatever
    // was touched, lets the search resume.
    Cat::HandleContact(collision);
    falling = false;
}

engine::Routine CatEnemy::Milk() {
    // Taken once and kept across the waits, so each step can tell its own milking from a later
    // one.
    const unsigned session = GetMilkingSession();
    if (!milking) co_return;
    co_await engine::WaitForSeconds(MILKING_STEP_SECONDS);
    while (true) {
        // A step of a milking that has ended or been replaced credits nothing.
        if (!IsMilkingSession(session)) co_return;
        if (Milkable* milkable = selectedMilkable.Get()) {
            // The score needs a duel manager, but the animal loses its milk with or without one.
            if (DuelLevelManager* duel = DuelLevelManager::singleton.Get())
                duel->IncrementEnemyCatBottles();
            milkable->IncreaseBottles(-LevelManager::DEFAULT_MILK_QUANTITY);
        } else {
            StopMilking();
        }
        // The step itself may have ended the milking; leaving here spares another wait.
        if (!milking) co_return;
        co_await engine::WaitForSeconds(MILKING_STEP_SECONDS);
    }
}

// No count of lives changes here: after the delay the rival is put back at the start spot, shifted
// by -0.8 on z, and without a coordinator it stays where it is.
engine::Routine CatEnemy::LoseALife(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (CharactersManager* coordinator = CharactersManager::singleton.Get())
        coordinator->PutCatInInitialPosition(this, DROP_OFFSET);
}
