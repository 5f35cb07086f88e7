#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Places the active child rects of its object in a row or a column: padding
// inside its rect, spacing between children, the block aligned by
// childAlignment. With childControlWidth/Height it also sizes the children
// to their preferred size along that axis (across the row: the available
// size when childForceExpand is set, else the preferred size up to the
// available one). Layout runs in LateUpdate from the outermost layout
// component, or at once through RebuildLayout: widths first for the whole
// tree, then heights, so wrapped text knows its width before its height.
class LayoutGroup : public Component {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    Alignment GetChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { childAlignment = value; }
    bool GetChildControlWidth() const { return childControl[0]; }
    void SetChildControlWidth(bool value) { childControl[0] = value; }
    bool GetChildControlHeight() const { return childControl[1]; }
    void SetChildControlHeight(bool value) { childControl[1] = value; }
    bool GetChildForceExpandWidth() const { return childForceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { childForceExpand[0] = value; }
    bool GetChildForceExpandHeight() const { return childForceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { childForceExpand[1] = value; }

    // The size the group needs along an axis (0 width, 1 height).
    float GetPreferredSizeAlong(int axis) const;
    // Places and sizes the children along an axis.
    void SetChildrenAlong(int axis) const;

    // Lays out the tree below the rect now (layout groups and content size
    // fitters), e.g. before reading a grown content's size.
    static void RebuildLayout(RectTransform& root);
    // What a rect would like to be along an axis: a layout group's need, a
    // text's measured size (height wrapped at the current width), for a
    // fitter without either the largest child's, else its current size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    // Whether no layout component above the rect's object lays it out.
    static bool IsLayoutRoot(const RectTransform& rect);

    void LateUpdate() override;
    void OnEnable() override;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    // 0 for a row, 1 for a column.
    virtual int MainAxis() const = 0;

  private:
    static void PlaceChild(RectTransform& child, int axis, float position, float size);

    Padding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControl[2] = {false, false};
    bool childForceExpand[2] = {false, false};
};

}  // namespace engine
