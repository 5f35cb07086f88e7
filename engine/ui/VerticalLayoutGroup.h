#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the children from the top down, in sibling order.
class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
  protected:
    int MainAxis() const override { return 1; }
};

}  // namespace engine
