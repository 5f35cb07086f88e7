/*
 * Adds the player's feedback and the level's bookkeeping to the base cat. StepBackAndSit and
 * StartFlying run the base behaviour first and then add vibration or sound. Milk loops in timed
 * steps for as long as the milking session it began in lasts. The sound, level and coordinator
 * singletons are looked up at each use, and their part is skipped when they are absent.
 */
#include "game/characters/MyCat.h"

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Transform.h"
#include "game/level/CharactersManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/ui/AudioManager.h"
#include "game/ui/VibrationController.h"

engine::Ref<MyCat> MyCat::singleton;

void MyCat::Awake() {
    RegisterSingleton();
}

void MyCat::RegisterSingleton() {
    engine::ClaimFirstInstance(singleton, *this);
}

void MyCat::StepBackAndSit() {
    Cat::StepBackAndSit();
    VibrationController::MediumVibrate();
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayElectric();
}

void MyCat::StartFlying(glm::vec3 contactPosition, float stopDelay) {
    Cat::StartFlying(contactPosition, stopDelay);
    VibrationController::Vibrate();
}

engine::Routine MyCat::Milk() {
    // Taken before the first wait: if milking stops and starts again meanwhile, the milking flag
    // is true again and only the session number tells the two apart.
    const unsigned session = GetMilkingSession();
    if (!milking) co_return;
    // The first credit comes after a full step, so a milking broken off earlier earns nothing.
    co_await engine::WaitForSeconds(MILKING_STEP_SECONDS);
    while (true) {
        // A step left over from a milking that has ended, or been replaced by
        // a new one, must not credit anything.
        if (!IsMilkingSession(session)) co_return;
        if (Milkable* milkable = selectedMilkable.Get()) {
            if (LevelManager* level = LevelManager::singleton.Get()) level->IncrementMyCatBottles();
            // The negated quantity turns IncreaseBottles into a withdrawal from the animal.
            milkable->IncreaseBottles(-LevelManager::DEFAULT_MILK_QUANTITY);
            if (LevelManager* level = LevelManager::singleton.Get())
                level->PlayMilkAnimation(GetTransform().GetPosition());
            VibrationController::ShortVibrate();
            if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayDrink();
        } else {
            StopMilking();
        }
        // The step itself may have ended the milking, so this is tested before another wait.
        if (!milking) co_return;
        co_await engine::WaitForSeconds(MILKING_STEP_SECONDS);
    }
}

engine::Routine MyCat::LoseALife(float delay) {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayLifeLost();
    co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, because the coordinator may have gone during the delay.
    if (CharactersManager* coordinator = CharactersManager::singleton.Get())
        coordinator->PutMyCatInInitialPosition();
}
