#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/BringToFront.h"

namespace engine {
class Camera;
class Slider;
class Text;
}  // namespace engine

// The first-time tutorial overlay of a journey level: page by page it frames
// one target (a farm object or an interface element), shows a text bubble
// beside it, a page counter and a slider running down, and moves on after
// 3 s of real time (the game is paused meanwhile). After the last page it
// closes itself and gives the game back.
class LevelTutorial : public BringToFront {
    ENGINE_COMPONENT(LevelTutorial)
  public:
    static constexpr int DEFAULT_TIMER = 3;
    static inline const glm::vec2 DEFAULT_HIGHLIGHT_SIZE{-1.0f, -1.0f};
    // A farm target's frame when its page gives no size.
    static inline const glm::vec2 FARM_HIGHLIGHT_SIZE{100.0f, 100.0f};

    // --- set in the scene ------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> highlightedObjects;
    std::vector<std::string> infos;
    std::vector<glm::vec2> highlightSizes;
    engine::Ref<engine::GameObject> highlightPrefab;
    engine::Ref<engine::GameObject> infoPrefab;
    engine::Ref<engine::GameObject> infoPrefabMirrored;
    engine::Ref<engine::Camera> cam3d;
    // The interface's camera; none for a canvas drawn straight on the screen,
    // whose world units are screen pixels.
    engine::Ref<engine::Camera> cam2d;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> page;
    // Turns the camera and taps back on; the journey mode sets it when it
    // shows the overlay.
    std::function<void()> enableTouch;

    float timeRemaining = DEFAULT_TIMER;

    // --- operations --------------------------------------------------------------
    engine::Routine StartTutorial();
    glm::vec3 GetPositionIn2D(const engine::GameObject* target) const;
    glm::vec2 GetSizeDelta(const engine::GameObject* target, const glm::vec2& predefinedSize) const;
    engine::GameObject* ShowInfo(int i, engine::GameObject& highlight);
    void UpdateSlider();
    // Time scale 1, the overlay hidden, camera and taps back on.
    void Close();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool IsFarmObject(const engine::GameObject& target) const;
    // The viewport x of a point of the interface.
    float InterfaceViewportX(const glm::vec3& point) const;
    void GiveTheGameBack();

    // Shown and not yet given back: hiding the overlay any other way than
    // Close must still give the game back.
    bool holdingTheGame = false;
};
