#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lines the children up from the left, in sibling order.
class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
  protected:
    int MainAxis() const override { return 0; }
};

}  // namespace engine
