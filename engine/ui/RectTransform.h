#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

// The Transform of a UI object: a rectangle laid out in its parent's
// rectangle. Anchors are fractions of the parent's rect; the pivot is a
// fraction of the own rect; anchoredPosition places the pivot relative to the
// anchors' reference point; sizeDelta is the size beyond the anchors' span.
// Units are canvas units; under a Canvas the world is screen pixels.
//
// anchoredPosition, anchors, pivot and sizeDelta are the stored layout; the
// local position's x and y follow from them and the parent's rect. Setting the
// local position moves anchoredPosition instead.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    // A copy keeps the layout and the local pose of the original.
    RectTransform(const RectTransform& other);

    glm::vec2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(const glm::vec2& value);
    glm::vec2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(const glm::vec2& value);
    glm::vec2 GetPivot() const { return pivot; }
    void SetPivot(const glm::vec2& value);
    glm::vec2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& value);
    glm::vec2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const glm::vec2& value);

    // Edges of the rect relative to the anchors: lower-left and upper-right.
    glm::vec2 GetOffsetMin() const;
    void SetOffsetMin(const glm::vec2& value);
    glm::vec2 GetOffsetMax() const;
    void SetOffsetMax(const glm::vec2& value);

    // Sizes the rect along one axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in local space, relative to the pivot.
    Rect GetRect() const;
    // The parent's rect, or an empty rect at the origin without a RectTransform parent.
    Rect GetParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Re-derives the local position of this rect and of every rect below it
    // from the stored layout (after a parent changed size or was re-parented).
    void RefreshLayout();

    void Awake() override;
    void OnTransformChanged() override;

  private:
    glm::vec2 AnchorReferencePoint() const;
    void ApplyLayout();

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 appliedLocal{0.0f, 0.0f};  // the local x, y the layout last wrote
    bool applying = false;               // our own writes are not user moves
};

// A new active UI object (with a RectTransform) at the root of the active
// scene, or under the parent.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// The same in a given scene (scene builders).
GameObject* CreateUIObject(Scene& scene, const std::string& name, Transform* parent = nullptr);

}  // namespace engine
