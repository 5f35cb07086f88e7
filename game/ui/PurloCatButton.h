#pragma once

#include "engine/core/Component.h"

// Gives the button on its object the click sound, once, at start.
class PurloCatButton : public engine::Component {
    ENGINE_COMPONENT(PurloCatButton)
  public:
    void Start() override;
    void PlayBubble();
};
