#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "game/characters/CustomAIPath.h"
#include "game/level/Milkable.h"

// The camel: a wandering animal that keeps walking while it is milked. So
// far the base animal; the wandering comes later.
class Camel : public Milkable {
    ENGINE_COMPONENT(Camel)
  public:
    static constexpr float MOVE_SPEED = 1.0f;
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";

    glm::vec3 movePosition{0.0f};
    bool moving = false;
    engine::Ref<CustomAIPath> aiPath;
    engine::Ref<engine::Animator> animator;
};
