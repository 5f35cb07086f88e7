#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"

// The path agent every moving character carries. On top of the engine's
// agent it starts with a point just ahead (so nothing turns at the start),
// turns the object's yaw only, keeps it on the ground, limits its pitch to
// 60 degrees, feeds the animator's walk speed and stops tipping at fences.
class CustomAIPath : public engine::NavAgent {
    ENGINE_COMPONENT(CustomAIPath)
  public:
    static inline const std::string ANIMATOR_WALK_SPEED_PARAM = "walkSpeed";
    static inline const glm::vec3 defaultDestination{engine::NavAgent::NO_DESTINATION};
    static constexpr float MAX_PITCH = 60.0f;
    // A body with gravity this far above the terrain is falling: its walk
    // starts when it lands, so a drop is seen as a drop.
    static constexpr float AIRBORNE_HEIGHT = 0.3f;

    engine::Ref<engine::Rigidbody> rb;       // may be none
    engine::Ref<engine::Animator> animator;  // may be none

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

  protected:
    bool IsOnGround() const override;

  private:
    void KeepAboveTerrain();
    void LimitPitch();
    void FollowAgentYaw();
    void UpdateWalkSpeed();
};
