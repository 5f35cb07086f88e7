#include "engine/render/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void Billboard::SetCamera(Camera* value) {
    camera = Ref<Camera>(value);
}

Camera* Billboard::GetCamera() const {
    if (Camera* set = camera.Get()) return set;
    return Camera::Main();
}

void Billboard::LateUpdate() {
    Face();
}

void Billboard::Face() {
    const Camera* viewer = GetCamera();
    if (!viewer) return;
    // The camera's own rotation rather than a look-at: the quad stays
    // parallel to the screen, so icons in a row line up.
    GetTransform().SetRotation(viewer->GetTransform().GetRotation());
}

}  // namespace engine
