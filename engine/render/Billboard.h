#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

// Turns its object every frame (after Update) to face the same way as the
// camera, so a flat icon above an animal is always seen square-on.
class Billboard : public Component {
    ENGINE_COMPONENT(Billboard)
  public:
    // The camera to face; the main camera when none is set or it is gone.
    void SetCamera(Camera* value);
    Camera* GetCamera() const;

    void LateUpdate() override;
    // Faces the camera now.
    void Face();

  private:
    Ref<Camera> camera;
};

}  // namespace engine
