#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// The minimap: a small top-down view of the farm drawn by a second,
// orthographic camera in a corner of the screen. Once the level controller
// exists it reads the fence's extent; a fence that fits the view is shown
// whole, centred, for good; otherwise the view follows the player's cat
// after every frame, kept inside the fence. The view is taken as square.
class Minimap : public engine::Component {
    ENGINE_COMPONENT(Minimap)
  public:
    // --- set in the scene --------------------------------------------------------
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Camera> miniMapCamera;
    // The fence's [minX, maxX, minZ, maxZ] once the level controller has
    // them; empty until then.
    std::function<std::vector<float>()> getFencesLimits;

    float minFenceX = 0.0f;
    float maxFenceX = 0.0f;
    float minFenceZ = 0.0f;
    float maxFenceZ = 0.0f;
    bool fullView = false;

    engine::Routine ConfigureCamera();
    void SetCameraSize();
    void FollowCat();
    float GetXPosition() const;
    float GetZPosition() const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    bool configured = false;
};
