#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The level scene's camera controller. For now only what the tap coordinator
// asks: whether a pan or a zoom is in progress, so the end of a gesture is
// never taken as a tap. Panning, zooming and following the cat arrive with
// the camera itself.
class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)
  public:
    // The scene's controller; the first one wins, a later duplicate removes
    // itself. A controller of an unloaded scene reads as absent.
    static inline engine::Ref<CameraController> singleton;

    // Set while a one-finger pan or a two-finger zoom runs; cleared on a
    // frame without touches.
    bool panning = false;
    bool zooming = false;

    bool IsPanningOrZooming() const { return panning || zooming; }

    void Awake() override;
};
