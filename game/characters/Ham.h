#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"

class Dog;

// The bait of the ham booster. Until a dog claims it, it draws every free
// dog each frame and counts down 10 s with digits over it, then disappears.
// The first dog to reach it eats it for 10 s with the ham in its mouth.
class Ham : public engine::Component {
    ENGINE_COMPONENT(Ham)
  public:
    static constexpr float EATING_SECONDS = 10.0f;
    static constexpr float WAITING_SECONDS = 10.0f;
    // The digits 0 to 10 of the countdown, by index.
    static constexpr int DIGIT_COUNT = 11;
    // How far ahead of the dog's centre the mouth holds the ham.
    static constexpr float MOUTH_AHEAD = 0.5f;

    // A live ham cloned from the template at a world point, without a parent,
    // as the ham booster places it; nullptr when the template has no Ham.
    static Ham* Place(const engine::GameObject& hamTemplate, const glm::vec3& position,
                      const glm::quat& rotation);

    // Claims the ham for the dog and hides the countdown; false when it has a
    // dog already (whichever) and nothing changes.
    bool StartBeeingEaten(Dog* eater);
    // Attaches the ham to the dog's mouth; its body stops falling and its
    // collider goes off.
    void HoldInMouthOf(Dog& eater);
    // The countdown digit shown for the waiting time left, always 0..10.
    static int DigitFor(float secondsLeft);

    void Update() override;

    engine::Ref<Dog> dog;
    float eatingTimer = EATING_SECONDS;
    float waitingTimer = WAITING_SECONDS;

    // --- set in the scene -----------------------------------------------------------------
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::GameObject> waitingTimerObject;
    std::vector<engine::Ref<engine::GameObject>> numbers;

  private:
    glm::vec3 MouthPosition() const;
    void ShowDigit(int digit);
};
