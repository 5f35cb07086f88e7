#pragma once

#include <glm/glm.hpp>

// Where the levels map puts its road and houses: the road winds along world
// x, the houses stand on either side of it in level order, so that the map
// camera, looking along +x from 10 units behind a house, frames it.
namespace content::map_layout {

inline constexpr int HOUSE_COUNT = 80;
inline constexpr float FIRST_HOUSE_X = 7.0f;
inline constexpr float HOUSE_SPACING = 4.7f;
inline constexpr float ROAD_WIDTH = 2.2f;
// From the road's middle to a house's middle.
inline constexpr float HOUSE_SIDE_OFFSET = 2.8f;

// The road's middle at x.
float RoadZ(float x);
// The ground spot of level `index + 1`'s house.
glm::vec3 HousePosition(int index);

}  // namespace content::map_layout
