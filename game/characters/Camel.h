#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/WanderCycle.h"
#include "game/level/Milkable.h"

// The camel: an animal that roams the farm and keeps walking while it is
// milked (the milking cat follows it).
class Camel : public Milkable {
    ENGINE_COMPONENT(Camel)
  public:
    static constexpr float MOVE_SPEED = 1.0f;
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";

    // --- set in the scene: wander.aiPath and wander.animator ----------------------
    WanderCycle wander{MOVE_SPEED};

    void SetUpAnimal() override;
    void UpdateEachFrame() override;
};
