/*
 * Runs a bait through two countdowns in Update: a waiting time until a dog eats it, then an eating
 * time. While it has no dog it offers itself to the coordinator each frame. Dog::StartEating
 * claims it with StartBeeingEaten and, only if that succeeds, attaches it with HoldInMouthOf. When
 * either time runs out, the ham notifies the dog or the coordinator first and then destroys its
 * object.
 */
#include "game/characters/Ham.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/characters/Dog.h"
#include "game/level/CharactersManager.h"

Ham* Ham::Place(const engine::GameObject& hamTemplate, const glm::vec3& position,
                const glm::quat& rotation) {
    engine::GameObject* object = engine::Instantiate(hamTemplate, position, rotation, nullptr);
    // A template kept in the scene is inactive; its clone is the live bait.
    object->SetActive(true);
    return object->GetComponent<Ham>();
}

bool Ham::StartBeeingEaten(Dog* eater) {
    if (!eater || dog) return false;
    dog = eater;
    if (engine::GameObject* display = waitingTimerObject.Get()) display->SetActive(false);
    return true;
}

glm::vec3 Ham::MouthPosition() const {
    const engine::CapsuleCollider* collider = capsuleCollider.Get();
    // Local to the dog and raised by the collider's radius: a radius of 0.2 gives (0, 0.2, 0.5).
    return {0.0f, collider ? collider->GetRadius() : 0.0f, MOUTH_AHEAD};
}

void Ham::HoldInMouthOf(Dog& eater) {
    engine::Transform& transform = GetTransform();
    transform.SetParent(&eater.GetTransform(), false);
    transform.SetLocalPosition(MouthPosition());
    // glm takes w first, so this is the identity: the ham lies along the dog's axes.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.0f));
    }
    // Held this close, an enabled collider could push against the dog that carries it.
    if (engine::CapsuleCollider* collider = capsuleCollider.Get()) collider->SetEnabled(false);
}

int Ham::DigitFor(float secondsLeft) {
    // Whole seconds of the time taken to the millisecond; a long frame may
    // take it below 0, a frame of no time leaves it at 10.
    const float milliseconds = std::round(secondsLeft * 1000.0f) / 1000.0f;
    // 9.9996 rounds to 10 and shows 10, 9.9994 becomes 9.999 and shows 9, and -0.02 floors to -1
    // and is clamped to 0.
    return std::clamp(static_cast<int>(std::floor(milliseconds)), 0, DIGIT_COUNT - 1);
}

void Ham::ShowDigit(int digit) {
    // Every other digit off, not only the one before: a long frame may skip
    // several seconds at once.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (engine::GameObject* number = numbers[i].Get();
            number && static_cast<int>(i) != digit && number->IsActiveSelf())
            number->SetActive(false);
    // The scene may supply fewer digit objects than DIGIT_COUNT; a digit without one shows
    // nothing.
    if (digit >= static_cast<int>(numbers.size())) return;
    engine::GameObject* shown = numbers[digit].Get();
    if (!shown) return;
    shown->SetActive(true);
    // Sets the digit's forward against the camera's, so it stays square to the view. Only a digit
    // being shown is turned.
    if (const engine::Camera* camera = engine::Camera::Main())
        shown->GetTransform().SetRotation(
            glm::quatLookAtLH(-camera->GetTransform().GetForward(), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Ham::Update() {
    Dog* eater = dog.Get();
    if (!eater) {
        if (CharactersManager* coordinator = CharactersManager::singleton.Get())
            coordinator->AttractDogs(&GetGameObject());
    }

    if (eatingTimer <= 0.0f) {
        // Lets the dog drop its reference and resume wandering while the ham still exists.
        if (eater) eater->StopEating();
        engine::Destroy(&GetGameObject());
        return;
    }
    const bool beingEaten = eater && eater->IsEating();
    if (beingEaten) {
        eatingTimer -= engine::Time::deltaTime;
        // Set again each frame, since the ham keeps its body and could otherwise drift out of the
        // mouth.
        GetTransform().SetLocalPosition(MouthPosition());
        GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }

    if (waitingTimer <= 0.0f) {
        // The dogs on their way are called off before the object goes, while it can still be
        // matched with the ham they hold.
        if (CharactersManager* coordinator = CharactersManager::singleton.Get())
            coordinator->StopFollowingHam(&GetGameObject());
        engine::Destroy(&GetGameObject());
        return;
    }
    waitingTimer -= engine::Time::deltaTime;
    // Shown after the subtraction: with a first frame of 0.02 s the time left is 9.98 and the
    // countdown opens at 9.
    ShowDigit(DigitFor(waitingTimer));
}
