#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Sheep.h"
#include "game/characters/WanderCycle.h"

// The black sheep: a sheep that roams the farm and freezes while it is
// milked, until the milking cat leaves it: the cats milk from inside the
// trigger volume around the sheep, and the end of that contact frees it.
class BlackSheep : public Sheep {
    ENGINE_COMPONENT(BlackSheep)
  public:
    static constexpr float MOVE_SPEED = 1.0f;
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";

    // --- set in the scene: wander.aiPath, wander.animator and rb -------------------
    WanderCycle wander{MOVE_SPEED};
    engine::Ref<engine::Rigidbody> rb;

    void SetUpAnimal() override;
    void UpdateEachFrame() override;
    // Accepted: the sheep stands still (its refills go on).
    bool StartMilking(Cat* cat) override;
    bool IsFrozen() const { return frozen; }

    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Unfreeze();

    bool frozen = false;
};
