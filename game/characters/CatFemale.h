#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/characters/WanderCycle.h"

// The female cat: no milk, she only lures the cats that come into her
// trigger volume (their side is the cat's). She roams like the camel, or
// stands when her scene speed is 0.
class CatFemale : public engine::Component {
    ENGINE_COMPONENT(CatFemale)
  public:
    static constexpr float MOVE_SPEED = 1.0f;
    static inline const std::string ANIMATOR_WALK_PARAM = "walk";

    // --- set in the scene: wander.aiPath, wander.animator and speed --------------
    WanderCycle wander{MOVE_SPEED};
    float speed = 1.0f;  // only tested against 0

    void Start() override;
    void Update() override;
};
