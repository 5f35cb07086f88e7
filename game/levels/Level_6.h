#pragma once

#include <glm/glm.hpp>
#include <string>

#include "game/levels/CatalogueLevel.h"

namespace engine {
class RectTransform;
}
class ChatModal;

// Level 6: its win chat opens with two pictures of `sprite` side by side.
class Level_6 final : public CatalogueLevel {
    ENGINE_COMPONENT(Level_6)
  public:
    static constexpr float PICTURE_SIZE = 150.0f;
    static constexpr float PICTURE_OFFSET = 100.0f;
    static inline const std::string DEFAULT_SPRITE = "catSticker";

    Level_6() : CatalogueLevel(6) {}

    // Stores DisplayCatsImages, bound to this definition, as the chat's
    // pre-chat step. The step shares ownership of the definition, so it still
    // works in the "Win" scene after the level scene is gone.
    void SetChatPreOperation() override;
    // Adds a container with the two pictures as the last child of the
    // dialogue's messages container.
    void DisplayCatsImages(ChatModal& modal) const;

    const std::string& GetSprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }

  private:
    // One picture of `sprite`, centred `anchoredPosition` units right of the
    // container's centre.
    void CreateImage(engine::RectTransform& container, float anchoredPosition) const;

    // Set in the level scene.
    std::string sprite = DEFAULT_SPRITE;
};
