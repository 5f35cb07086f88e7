#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"

// The hearts thrower kept across scene loads: a shower of hearts rising
// from the bottom edge of a given canvas for a given time (the kingdom map's
// level-up notice). The first instance wins and survives scene loads; a
// later one removes its own component.
class ThrowHearts : public engine::Component {
    ENGINE_COMPONENT(ThrowHearts)
  public:
    static engine::Ref<ThrowHearts> singleton;

    // Hearts under `target` for `durationSeconds` of real time. The canvas's
    // lower-left corner is taken from its rectangle around a centred pivot.
    void StartThrowing(engine::Canvas* target, float durationSeconds);

    void Awake() override;

    // The heart template, set in the scene.
    engine::Ref<engine::GameObject> heart;
    // World position of the canvas's lower-left corner, taken at each start.
    glm::vec3 leftBottomCorner{0.0f};
    engine::Ref<engine::Canvas> canvas;
    // World position of the canvas's centre, taken with the corner.
    glm::vec3 centre{0.0f};

  private:
    engine::Routine Throw();
    engine::Routine StopAfter(float seconds);
    void PlayBubbleWithDelay();
};
