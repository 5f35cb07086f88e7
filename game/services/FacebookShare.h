#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

// The share button: posts the current level's picture link with the game's
// title and its two store links through the social share dialog.
class FacebookShare : public engine::Component {
    ENGINE_COMPONENT(FacebookShare)
  public:
    static inline const std::string GAME_TITLE = "Purlo Cat";

    // The current level's picture link (set by the scene, which knows the
    // level); nothing is shared while it gives none.
    std::function<std::string()> pictureLink;

    void Awake() override;
    void ShareOnFb();

    // "Purlo Cat", then the Google Play and App Store links on lines of their own.
    static std::string ShareTitle();
};
