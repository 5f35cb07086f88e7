#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/Sheep.h"

// The black sheep: a sheep that wanders the farm and stands still while it
// is milked. So far the sheep's own behaviour; the wandering comes later.
class BlackSheep : public Sheep {
    ENGINE_COMPONENT(BlackSheep)
  public:
    static constexpr float MOVE_SPEED = 1.0f;
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";

    glm::vec3 movePosition{0.0f};
    bool moving = false;
    engine::Ref<CustomAIPath> aiPath;
    engine::Ref<engine::Rigidbody> rb;
};
