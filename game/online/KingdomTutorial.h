#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The guided tour of the kingdom map's first visit: one highlighted object
// after another, each with a text bubble, a page counter and a time bar.
// When it ends it is stored as watched and runs its callback.
class KingdomTutorial : public engine::Component {
    ENGINE_COMPONENT(KingdomTutorial)
  public:
    static inline const glm::vec2 DEFAULT_HIGHLIGHT_SIZE{-1.0f, -1.0f};

    void StartTutorial(std::function<void()> closed);
    // Ends the current page at once (the overlay's next button).
    void Next();
    void Close();

    // The pages the lists describe together: the shortest list decides.
    int GetPageCount() const;
    glm::vec3 GetPositionIn2D(const engine::GameObject& object) const;
    glm::vec2 GetSizeDelta(const engine::GameObject& object, const glm::vec2& predefinedSize) const;
    engine::GameObject* ShowInfo(int i, engine::GameObject& highlight, const glm::vec2& sizeDelta);
    void UpdateSlider();

    void Update() override;

    // --- set in the scene -------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> highlightedObjects;
    std::vector<std::string> infos;
    std::vector<glm::vec2> highlightSizes;
    std::vector<int> timers;
    engine::Ref<engine::GameObject> highlightPrefab;
    engine::Ref<engine::GameObject> infoPrefab;
    engine::Ref<engine::GameObject> infoPrefabMirrored;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Camera> cam3d;
    engine::Ref<engine::Camera> cam2d;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> page;

    float timeRemaining = 0.0f;
    float currentTimer = 0.0f;
    std::function<void()> callback;

  private:
    engine::Routine Tour();
    bool IsRenderedBy3d(const engine::GameObject& object) const;
};
