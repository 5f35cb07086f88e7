/*
 * Places the road's middle on a sine around z 25 and sets even-indexed houses on its lower-z side,
 * odd ones opposite.
 */
#include "content/LevelsMenuParts/MapLayout.h"

#include <cmath>

namespace content::map_layout {

float RoadZ(float x) {
    return 25.0f + 3.5f * std::sin(x / 14.0f);
}

glm::vec3 HousePosition(int index) {
    const float x = FIRST_HOUSE_X + HOUSE_SPACING * static_cast<float>(index);
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    return {x, 0.0f, RoadZ(x) + side * HOUSE_SIDE_OFFSET};
}

}  // namespace content::map_layout
