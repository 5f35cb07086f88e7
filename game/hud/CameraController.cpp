#include "game/hud/CameraController.h"

#include "engine/core/Engine.h"

void CameraController::Awake() {
    if (CameraController* registered = singleton.Get(); registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    singleton = engine::Ref<CameraController>(this);
}
