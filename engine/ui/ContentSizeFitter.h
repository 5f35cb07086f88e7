#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes its rect to its preferred size along the axes it fits (see
// LayoutGroup::GetPreferredSize): a column of chat bubbles grows with them,
// a bubble with its text. It runs with the layout (LateUpdate, or
// LayoutGroup::RebuildLayout).
class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode GetHorizontalFit() const { return fit[0]; }
    void SetHorizontalFit(FitMode value) { fit[0] = value; }
    FitMode GetVerticalFit() const { return fit[1]; }
    void SetVerticalFit(FitMode value) { fit[1] = value; }
    bool Fits(int axis) const { return fit[axis] == FitMode::PreferredSize; }

    // Sets the rect's size along the axis when it fits that axis.
    void SetLayoutAlong(int axis) const;

    void LateUpdate() override;
    void OnEnable() override;

  private:
    FitMode fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
