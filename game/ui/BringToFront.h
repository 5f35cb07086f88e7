#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Draws its object above its siblings each time the object is shown.
class BringToFront : public engine::Component {
    ENGINE_COMPONENT(BringToFront)
  public:
    // Runs each time the object becomes active: moves it to the last place
    // among its parent's children.
    virtual void OnShown();
    // The object's rectangle, looked up on first use and kept; nullptr on an
    // object that is not a UI object.
    engine::RectTransform* GetRectTransform();

    void OnEnable() override { OnShown(); }

  protected:
    engine::Ref<engine::RectTransform> rectTransform;
};
