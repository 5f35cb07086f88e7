#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class RectTransform;

// The root of a UI tree, drawn over the screen. It sizes its RectTransform
// to the screen in canvas units and scales it so that world units below it
// are screen pixels (origin bottom-left). The screen size is process-wide and
// set by the backend.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // --- scaling ------------------------------------------------------------
    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode value);
    glm::vec2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const glm::vec2& value);
    // 0 matches the width, 1 the height, between them a blend in log space.
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // Used in ConstantPixelSize mode.
    void SetConstantScaleFactor(float value);
    // Screen pixels per canvas unit.
    float GetScaleFactor() const;
    // Higher orders draw above lower ones.
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The screen in canvas units.
    glm::vec2 GetCanvasSize() const;
    // Re-applies the size and scale to the RectTransform.
    void ApplyLayout();

    // Active, enabled graphics below this canvas in drawing order (hierarchy
    // order: a later sibling draws above an earlier one and its subtree).
    std::vector<Graphic*> GetGraphicsInDrawOrder() const;

    // --- the screen -----------------------------------------------------------
    static glm::vec2 GetScreenSize();
    // Every live canvas re-applies its layout.
    static void SetScreenSize(const glm::vec2& pixels);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;
};

}  // namespace engine
